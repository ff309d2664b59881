/*
 * Adds twins for the accounts of an old VAT rate on free numbers within the same row of the
 * financial statement frame. VapaatAlvTilit only proposes: it loads the frame file into the shared
 * table gRunkoRivit, reads the chart and picks the numbers without writing to the database.
 * LisaaQopALVtilit has the proposal confirmed, checks the resulting list against the chart and
 * against itself, and then writes rate rows and accounts in one change. The number check is
 * repeated during the writing, because the chart may have changed since the first one.
 */
#include "taxaccount/alvtilitvapaa.h"

#include "chart/runkorivi.h"
#include "chart/runkosaannot.h"
#include "chart/runkotiedosto.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "platform/db/virhe.h"
#include "platform/forms/vuorovaikutus.h"
#include "taxaccount/alvtilisaannot.h"
#include "taxaccount/alvtilivarmuus.h"
#include "taxaccount/tilikaudenmuutos.h"

#include <QSet>
#include <algorithm>

namespace {

const QString kModuuli = QStringLiteral("verotili.bas");
const QString kRutiini = QStringLiteral("LisaaQopALVtilit");

QVariant tekstina(const QVariant& arvo) { return arvo.isNull() ? QVariant() : QVariant(arvo.toString()); }

// Both "25,5" and "25.5" give 255, so the separator typed makes no difference to the code.
QString uusiKoodi(const QString& uusiTeksti)
{
    QString k = uusiTeksti;
    return k.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
}

// Rows 1.. of the frame file into gRunkoRivit; the count read.
int lueRunko(const QString& polku)
{
    const RunkotiedostonSisalto s = LueRunkotiedosto(polku);
    const int n = static_cast<int>(std::min<qsizetype>(s.rivit.size(), kRunkotiedostonRivit));
    gRunkoRivit.Mitoita(kRunkotiedostonRivit);
    // The file's rows count from 0 and the shared table from 1. Whatever the table held for an
    // earlier frame is replaced.
    for (int i = 0; i < n; ++i) gRunkoRivit[i + 1] = s.rivit[i];
    // A file that ends in the middle of a row still yields that row, provided the table has room;
    // the user is told, and the row takes part in the search.
    if (s.kesken && n < kRunkotiedostonRivit) {
        gRunkoRivit[n + 1] = s.keskenerainen;
        MsgBox(QStringLiteral("Tilirunkoa luettaessa kohdattiin input past end of file. Tallenna runko uudelleen"), vbOKOnly,
               QStringLiteral("Input past end of file (vaihe 16.2)"));
        return n + 1;
    }
    return n;
}

}  // namespace

// The flag tells failure from an empty result: it turns true only at the end, so an empty list
// with a true flag means that no account needed a twin.
std::vector<VapaaAlvTili> VapaatAlvTilit(const QString& qop, const QString& runko, const std::vector<AlvKantaRivi>& rivit,
                                          bool& ok)
{
    ok = false;
    std::vector<VapaaAlvTili> lisattavat;
    if (rivit.empty() || AlvKantaOnJoOlemassa(rivit)) return lisattavat;
    const bool tehty = Suojaa(9604, kModuuli, kRutiini, [&] {
        const int riveja = lueRunko(runko);
        std::vector<VapaaAlvTili> kopio;
        QSet<QString> kaytossa;
        {
            auto db = Tietokanta::Avaa(qop, true);
            Tietue rs(*db, QStringLiteral("Tilikartta"), TietueTyyppi::Snapshot);
            for (; !rs.Eof(); rs.MoveNext()) {
                kopio.push_back({rs[QStringLiteral("Tilinumero")].toString(), rs[QStringLiteral("ALVtunnus")].toString(),
                                 rs[QStringLiteral("Tilinnimi")].toString(), tekstina(rs[QStringLiteral("Oletusdebet")]),
                                 tekstina(rs[QStringLiteral("Oletuskredit")]), tekstina(rs[QStringLiteral("Selitepakko")])});
                kaytossa.insert(kopio.back().numero.trimmed());
            }
        }
        for (const AlvKantaRivi& r : rivit) {
            const QString uusiTeksti = r.luotava.trimmed();
            if (uusiTeksti.isEmpty()) continue;
            const QString vanha = r.nykyinen.trimmed();
            // Twins are appended to the vector being walked; the fixed count keeps this grid row
            // from treating its own twins as old accounts.
            const size_t n = kopio.size();
            for (size_t i = 0; i < n; ++i) {
                // Copied, because appending below may move the elements.
                const VapaaAlvTili t = kopio[i];
                if (!OnKannanVanhaTili(t.alvtunnus, vanha)) continue;
                int rivi = 0;
                // The first frame row that holds the number wins, and the search stops there. The
                // lower bound is passed as a copy, so the shared row keeps its text whatever the
                // call does with it.
                for (int j = 1; j <= riveja && !rivi; ++j) {
                    QString pienin = gRunkoRivit[j].pieninTili;
                    if (OnkoTilivalilla(t.numero.trimmed(), pienin, gRunkoRivit[j].suurinTili)) rivi = j;
                }
                // An account outside every frame row gets no twin and no message.
                if (!rivi) continue;
                const VapaaTilinumero v = SeuraavaVapaaNumero(t.numero, kaytossa, gRunkoRivit[rivi].pieninTili,
                                                          gRunkoRivit[rivi].suurinTili);
                // One account without room drops the whole proposal. The flag is still false, so
                // the caller stops before asking for confirmation.
                if (!v.virhe.isEmpty()) {
                    MsgBox(v.virhe);
                    lisattavat.clear();
                    return;
                }
                const QString koodi = t.alvtunnus.trimmed();
                VapaaAlvTili uusi = t;
                uusi.numero = v.numero;
                uusi.alvtunnus = koodi.left(koodi.size() - vanha.size()) + uusiKoodi(uusiTeksti);
                // The high limit puts the cut off until after the trimming, so blanks at the start
                // do not use up any of the 30 characters.
                uusi.nimi = VaihdaKantaNimessa(t.nimi, vanha, uusiTeksti, 1 << 20).left(30);
                // Reserved at once, or the next account could get the same number: with 3010 and
                // 3011 in the chart, the twin of 3010 takes 3012 and that of 3011 then takes 3013.
                kaytossa.insert(v.numero);
                // Lets a later grid row find this twin as an old account of its own rate.
                kopio.push_back(uusi);
                lisattavat.push_back(uusi);
            }
        }
        std::stable_sort(lisattavat.begin(), lisattavat.end(),
                         [](const VapaaAlvTili& a, const VapaaAlvTili& b) { return a.numero < b.numero; });
        ok = true;
    });
    if (!tehty) ok = false;
    return lisattavat;
}

int LisaaQopALVtilit(const QString& qop, const QString& runko, const std::vector<AlvKantaRivi>& rivit,
                     const LisattavienVahvistus& vahvistus, const std::function<void(const QString&)>& info)
{
    bool ok = false;
    std::vector<VapaaAlvTili> lista = VapaatAlvTilit(qop, runko, rivit, ok);
    if (!ok) return -1;
    // Nothing has been written yet, so a refusal leaves the database as it was.
    if (!vahvistus(lista, QStringLiteral("Lisätään seuraavat tilit tilikarttaan tietokannassa ") + qop)) return -1;

    // The list is free text: a row without a number, or with a number the
    // chart or the list already has, would give the chart a duplicate.
    QSet<QString> kartassa;
    {
        // Read after the confirmation, so accounts that came into the chart while the list was
        // open are noticed.
        auto db = Tietokanta::Avaa(qop, true);
        for (const auto& r : db->Rivit(QStringLiteral("SELECT Tilinumero FROM Tilikartta"))) kartassa.insert(r[0].toString().trimmed());
    }
    QSet<QString> listassa;
    for (const VapaaAlvTili& t : lista) {
        const QString n = t.numero.trimmed();
        // One bad row refuses the whole list. The order of the tests matters: an empty number must
        // be named as such before it is looked up.
        QString syy;
        if (n.isEmpty())
            syy = QStringLiteral("Listassa on tili ilman tilinumeroa (") + t.nimi + QStringLiteral(").");
        else if (kartassa.contains(n))
            syy = QStringLiteral("Tili ") + n + QStringLiteral(" on jo tilikartassa.");
        else if (listassa.contains(n))
            syy = QStringLiteral("Tili ") + n + QStringLiteral(" on listassa kahdesti.");
        if (!syy.isEmpty()) {
            MsgBox(syy + QStringLiteral("\nTilejä ei lisätty."), vbExclamation);
            return -1;
        }
        listassa.insert(n);
    }

    int maara = 0;
    const MuutoksenTunnus tunnus{9604, kModuuli, kRutiini};
    QString kopio;
    const auto tulos = MuutaTilikausitietokantaa(qop, tunnus, [&](Tietokanta& db, QString& vaihe) {
        vaihe = QStringLiteral("9.1");
        for (const AlvKantaRivi& r : rivit) {
            const QString uusiTeksti = r.luotava.trimmed();
            if (uusiTeksti.isEmpty()) continue;
            // Tested for each row against the table itself, which already has the rates added by
            // earlier rows, so a repeated rate is added once.
            if (db.Arvo(QStringLiteral("SELECT COUNT(*) FROM ALVkannat WHERE Koodi = ?"), {uusiKoodi(uusiTeksti)}).toInt() > 0) continue;
            Tietue kannat(db, QStringLiteral("ALVkannat"));
            kannat.AddNew();
            kannat.AsetaArvo(QStringLiteral("Koodi"), uusiKoodi(uusiTeksti));
            kannat.AsetaArvo(QStringLiteral("Prosentti"), fe_yleisval(uusiTeksti));
            kannat.Update();
        }
        vaihe = QStringLiteral("12.");
        Tietue rs(db, QStringLiteral("Tilikartta"));
        for (const VapaaAlvTili& t : lista) {
            // The last check before each insert also sees the accounts this loop has added.
            // Throwing leaves the change at once, and the remaining rows are not written.
            if (db.Arvo(QStringLiteral("SELECT COUNT(*) FROM Tilikartta WHERE trim(Tilinumero) = ?"), {t.numero.trimmed()}).toInt() > 0)
                throw Virhe(virhe::KaksoisArvo, QStringLiteral("Tili ") + t.numero + QStringLiteral(" on jo tilikartassa."));
            // The text goes out before the insert, so it names the account being worked on even if
            // the insert fails.
            if (info) info(t.numero + QStringLiteral("  ") + t.alvtunnus + QStringLiteral("  ") + t.nimi);
            rs.AddNew();
            rs.AsetaArvo(QStringLiteral("Tilinumero"), t.numero);
            rs.AsetaArvo(QStringLiteral("ALVtunnus"), t.alvtunnus);
            rs.AsetaArvo(QStringLiteral("Tilinnimi"), t.nimi);
            rs.AsetaArvo(QStringLiteral("Oletusdebet"), t.oletusdebet);
            rs.AsetaArvo(QStringLiteral("Oletuskredit"), t.oletuskredit);
            rs.AsetaArvo(QStringLiteral("Selitepakko"), t.selitepakko);
            rs.Update();
            ++maara;
        }
    }, false, nullptr, &kopio);
    // Without a completed change the count means nothing, and -1 is returned in its place.
    if (tulos != MuutoksenTulos::Tehty) return -1;
    MsgBox(QStringLiteral("Lisätty ") + QString::number(maara) + QStringLiteral(" kpl tilejä tietokantaan ") + qop +
           VarmuuskopioidenKertomus({kopio}));
    return maara;
}
