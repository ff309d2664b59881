/*
 * Adds twins for the accounts of an old VAT rate by lengthening account numbers with one digit,
 * all inside a single change of the period database. The chart is first copied to memory, where
 * the grid rows are worked through and the new accounts collected; the rate rows and, in Tapa 1,
 * the renumbering are written during that pass, and the collected accounts only after it. A set of
 * used numbers covers the chart and everything formed in the run, and a clash throws out of the
 * change.
 */
#include "taxaccount/alvtilit5.h"

#include "common/luvut.h"
#include "journal/saldopaivitys.h"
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

struct Tili {
    QString numero, alvtunnus, nimi;
    // Kept as variants so that a null default in the old account is still null in the twin.
    QVariant oletusdebet, oletuskredit, selitepakko;
};

QVariant tekstina(const QVariant& arvo) { return arvo.isNull() ? QVariant() : QVariant(arvo.toString()); }

QString lainaus(const QVariant& arvo) { return QLatin1Char('"') + arvo.toString() + QLatin1Char('"'); }

// The step text with every value of the account about to be added. A null value shows as an empty
// pair of quotes.
QString lisayksenVaihe(const Tili& t)
{
    return QStringLiteral("9.14\n\ntilinumero: ") + lainaus(t.numero) + QStringLiteral("\nALVtunnus: ") + lainaus(t.alvtunnus) +
           QStringLiteral("\ntilinnimi: ") + lainaus(t.nimi) + QStringLiteral("\nOletusDebet: ") + lainaus(t.oletusdebet) +
           QStringLiteral("\noletuskredit: ") + lainaus(t.oletuskredit) + QStringLiteral("\nselitepakko: ") + lainaus(t.selitepakko);
}

}  // namespace

int LisaaQopALVtilit5(const QString& qop, const std::vector<AlvKantaRivi>& rivit, const AlvTilit5Valinnat& v)
{
    if (rivit.empty()) return -1;
    if (AlvKantaOnJoOlemassa(rivit)) return -1;
    const QString digit = v.numero.trimmed();
    int maara = 0;

    const MuutoksenTunnus tunnus{9604, QStringLiteral("verotili.bas"), QStringLiteral("LisaaQopALVtilit5")};
    // Filled through the last argument of the change call and read for the closing message. The
    // kopio inside the lambda is another variable, the chart in memory.
    QString kopio;
    const auto tulos = MuutaTilikausitietokantaa(qop, tunnus, [&](Tietokanta& db, QString& vaihe) {
        vaihe = QStringLiteral("4");
        // The chart as it stands, which also gets every account formed in
        // the run (a later grid row sees them), and the accounts to add.
        std::vector<Tili> kopio, lisattavat;
        QSet<QString> numerot;
        {
            Tietue rs(db, QStringLiteral("Tilikartta"), TietueTyyppi::Snapshot);
            for (; !rs.Eof(); rs.MoveNext()) {
                kopio.push_back({rs[QStringLiteral("Tilinumero")].toString(), rs[QStringLiteral("ALVtunnus")].toString(),
                                 rs[QStringLiteral("Tilinnimi")].toString(), tekstina(rs[QStringLiteral("Oletusdebet")]),
                                 tekstina(rs[QStringLiteral("Oletuskredit")]), tekstina(rs[QStringLiteral("Selitepakko")])});
                numerot.insert(kopio.back().numero.trimmed());
            }
        }
        // Reserves a number or throws before it is written. Two grid rows with the same old rate
        // would form the same longer number for an account, and the second attempt ends the run
        // here.
        auto varaa = [&numerot](const QString& numero) {
            if (numerot.contains(numero))
                throw Virhe(virhe::KaksoisArvo, QStringLiteral("Tilinumero ") + numero + QStringLiteral(" on jo käytössä."));
            numerot.insert(numero);
        };
        for (const AlvKantaRivi& r : rivit) {
            const QString uusiTeksti = r.luotava.trimmed();
            if (uusiTeksti.isEmpty()) continue;
            vaihe = QStringLiteral("9");
            const QString vanha = r.nykyinen.trimmed();
            // The code is the rate without its separator, so "25,5" becomes 255; the per cent
            // below is read from the text that still has the comma.
            QString uusiKoodi = uusiTeksti;
            uusiKoodi.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
            vaihe = QStringLiteral("9.1");
            // Looked up for each grid row, so a rate named on two rows is added once.
            if (db.Arvo(QStringLiteral("SELECT COUNT(*) FROM ALVkannat WHERE Koodi = ?"), {uusiKoodi}).toInt() == 0) {
                Tietue kannat(db, QStringLiteral("ALVkannat"));
                kannat.AddNew();
                kannat.AsetaArvo(QStringLiteral("Koodi"), uusiKoodi);
                kannat.AsetaArvo(QStringLiteral("Prosentti"), fe_yleisval(uusiTeksti));
                kannat.Update();
            }
            vaihe = QStringLiteral("9.2");
            // The count is fixed before the loop, because twins are appended to the same vector; a
            // twin made for this row is thus not visited again until the next row.
            const size_t n = kopio.size();
            for (size_t i = 0; i < n; ++i) {
                // A copy and not a reference: the push_back below may move the vector's elements.
                const Tili vanhaTili = kopio[i];
                if (!OnKannanVanhaTili(vanhaTili.alvtunnus, vanha)) continue;
                vaihe = QStringLiteral("9.4");
                const QString koodi = vanhaTili.alvtunnus.trimmed();
                Tili uusi = vanhaTili;
                // Only the tail changes: MA24 becomes MA255, and AMB024 becomes AMB0255.
                uusi.alvtunnus = koodi.left(koodi.size() - vanha.size()) + uusiKoodi;
                // The name gets the rate as typed, "25,5", and not the code 255.
                uusi.nimi = VaihdaKantaNimessa(vanhaTili.nimi, vanha, uusiTeksti);
                // With digit 5, account 3010 gives 30105.
                const QString pidempi = vanhaTili.numero.trimmed() + digit;
                if (v.vanhaTapa) {
                    vaihe = QStringLiteral("9.12");
                    varaa(pidempi);
                    // The old record must leave its number before the twin is inserted, as the
                    // twin keeps the old number here. The record is found by the number as stored,
                    // untrimmed.
                    db.Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinumero = ? WHERE Tilinumero = ?"), {pidempi, vanhaTili.numero});
                    vaihe = lisayksenVaihe(uusi);
                } else {
                    vaihe = QStringLiteral("10.");
                    varaa(pidempi);
                    uusi.numero = pidempi;
                }
                kopio.push_back(uusi);
                lisattavat.push_back(uusi);
            }
        }
        vaihe = QStringLiteral("11.");
        // The order is by number as text, so 30105 comes before 3011.
        std::stable_sort(lisattavat.begin(), lisattavat.end(), [](const Tili& a, const Tili& b) { return a.numero < b.numero; });
        Tietue rs(db, QStringLiteral("Tilikartta"));
        for (const Tili& t : lisattavat) {
            vaihe = QStringLiteral("12.");
            if (v.info) v.info(t.numero + QStringLiteral("  ") + t.alvtunnus + QStringLiteral("  ") + t.nimi);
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
        // In Tapa 1 the new accounts take over numbers that may already have postings, but the
        // rows added above carry no balances. Tapa 2 leaves the old numbers with their accounts
        // and needs no recomputing.
        if (v.vanhaTapa && !lisattavat.empty()) {
            vaihe = QStringLiteral("13.");
            saldopaivitys::LaskeKaikki(db);
        }
        vaihe = QStringLiteral("14.");
    }, false, nullptr, &kopio);
    // The count was raised inside the lambda, so it is reported only when the change went through.
    if (tulos != MuutoksenTulos::Tehty) return -1;
    MsgBox(QStringLiteral("Lisätty ") + QString::number(maara) + QStringLiteral(" kpl tilejä tietokantaan ") + qop +
           QStringLiteral("\nSiirry päiväkirjan kirjaustilaan,\nsitten valitse työvaihe/tilinpäätösrungon muokkaus / muokkaa / "
                          "tarkista kartta ja runko\nja tarkista, että  lisätyt 5-numeroiset tilit mahtuvat tiliväleille.") +
           VarmuuskopioidenKertomus({kopio}));
    return maara;
}
