/*
 * Writes the open journal in delimited form to the clipboard or a file, and starts the screen
 * listing. A walk hands over rows one at a time; KirjoitaPvkErotinRivit turns them into lines and
 * sums, and KirjoitaPvkErottimin adds the closing totals. Lines leave through a callback whose
 * false answer stops the walk, which is how the clipboard limit ends a listing early without
 * making it a failure. The screen listing instead uses the fixed-width writer, run against the
 * path of the session's database.
 */
#include "printouts/pvktab.h"

#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "common/tekstit.h"
#include "journal/istunto.h"
#include "output/kohteet.h"
#include "output/leikepoyta.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tekstitiedosto.h"
#include "printouts/pvkotsikot.h"
#include "printouts/pvkrungot.h"
#include "printouts/pvkteksti.h"
#include "vat/alvapu.h"

#include <QCoreApplication>

QString Erotinmuoto::Kentta(const QVariant& a) const
{
    QString t;
    LisaaKentta(t, a);
    return t;
}

void Erotinmuoto::LisaaKentta(QString& rivi, const QVariant& a) const
{
    // A Null or empty value leaves the separator alone, so the field count stays the same; with
    // tyhjaLainattuna an empty text that is not Null still goes through LisaaErotinKentta. A cell
    // that PvkLukuSolu accepts counts as filled without being turned into text first.
    const QString* t = VarianttiTeksti(a);
    if (!a.isNull() && (tyhjaLainattuna || (t ? !t->isEmpty() : PvkLukuSolu(a) || !a.toString().isEmpty())))
        LisaaErotinKentta(rivi, a, erotin);
    rivi += erotin;
}

namespace {

// The row line, built into `rivi` (reused from row to row); totals only from
// visible Debet/Kredit cells.
void ErotinRiviPvk(const Erotinmuoto& m, const PvkSarakkeet& s, const PvkTulosteRivi& r, QChar desi,
                   PvkSummat& sum, QString& rivi)
{
    rivi.resize(0);
    // Taken before the loop because the amount, field 9, is what the account cells 7 and 8 add to
    // the totals; a row with accounts in both visible columns adds it to both sums.
    const qint64 sentit = SentitSuoraan(SoluEuroina(r.kentat[9]));
    for (int i = 0; i < 9; ++i) {
        if (!s[i].nakyvissa)
            continue;
        const QVariant& a = r.kentat[i];
        if (i == 7 && PvkTiliSolu(a))
            sum.debet += sentit;
        else if (i == 8 && PvkTiliSolu(a))
            sum.kredit += sentit;
        m.LisaaKentta(rivi, a);
    }
    if (s[9].nakyvissa) {
        const QVariant& a = r.kentat[9];
        if (a.isNull() || (!PvkLukuSolu(a) && a.toString().trimmed().isEmpty())) {
            rivi += m.erotin;
        } else {
            rivi += m.q;
            rivi += PvkLeikeSumma(a.toDouble(), desi);
            rivi += m.q;
            rivi += m.erotin;
        }
    }
}

// Ten marks however many columns are shown; with a TAB and no quote the line is ten times "----"
// and a TAB.
QString Tositeviiva(const Erotinmuoto& m)
{
    QString t;
    for (int i = 0; i < 10; ++i)
        t += m.q + QStringLiteral("----") + m.q + m.erotin;
    return t;
}

} // namespace

bool KirjoitaPvkErotinRivit(const PvkKavely& kavely, const PvkSarakkeet& s, const Erotinmuoto& m, PvkSummat& sum,
                            bool& tilaa, const std::function<bool(const QString&)>& lisaa)
{
    const Tositevali vali = LueTositevali();
    const QChar desi = LeikeDesimaalimerkki();
    tilaa = true;
    QString rivi;
    const bool ok = kavely([&](const PvkTulosteRivi& r) {
        // The mark goes out before the first row of the new voucher and is not counted in
        // sum.rivit. If it is refused, the row must not follow, so the walk ends here.
        if (r.uusiTosite) {
            if (vali == Tositevali::Tyhjarivi)
                tilaa = lisaa(QString());
            else if (vali == Tositevali::Viiva)
                tilaa = lisaa(Tositeviiva(m));
            if (!tilaa)
                return false;
        }
        ErotinRiviPvk(m, s, r, desi, sum, rivi);
        tilaa = lisaa(rivi);
        if (tilaa)
            ++sum.rivit;
        return tilaa;
    });
    return ok;
}

bool KirjoitaPvkErottimin(const PvkKavely& kavely, const PvkSarakkeet& s, const Erotinmuoto& m,
                          const std::function<bool(const QString&)>& lisaa)
{
    PvkSummat sum;
    bool tilaa = true;
    if (!KirjoitaPvkErotinRivit(kavely, s, m, sum, tilaa, lisaa))
        return false;
    // A refused line means that the output is full, not that the journal failed: the lines so far
    // stand as the listing, so the answer is true and the totals are left out.
    if (!tilaa)
        return true;
    // Moves the label and amount under the last two visible columns: with ten visible, eight
    // separators put the label in the ninth field and the amount in the tenth. With two or fewer
    // visible nothing is put in front.
    QString alku;
    for (int i = 0; i < PvkNakyvia(s) - 2; ++i)
        alku += m.erotin;
    const auto summa = [&](const QString& nimi, qint64 sentit) {
        return alku + m.q + KielellePap(nimi) + m.q + m.erotin + m.q + PvkSummaTeksti(sentit) + m.q;
    };
    if (!lisaa(QString()) || !lisaa(summa(QStringLiteral("Debet yht."), sum.debet)) ||
        !lisaa(summa(QStringLiteral("Kredit yht."), sum.kredit)))
        return true;
    lisaa(m.q + KielellePap(QStringLiteral("Rivejä ")) + QString::number(sum.rivit) +
          KielellePap(QStringLiteral(" kpl")) + m.q);
    return true;
}

namespace {
PvkKavely Avoin(Kirjanpitoistunto& istunto)
{
    return [&istunto](const std::function<bool(const PvkTulosteRivi&)>& f) { return KayPaivakirjaLapi(istunto, f); };
}
} // namespace

bool PaivakirjaLeikeTabTeksti(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, QString& teksti)
{
    PvkLapikayntiVahti vahti;
    Leikerakentaja leike;
    for (const QString& r : PaivakirjanHeaderLeikeTab(s, istunto.PvkTaulu()))
        leike.Lisaa(r);
    const Erotinmuoto m{QStringLiteral("\t"), QString()};
    const bool ok = KirjoitaPvkErottimin(Avoin(istunto), s, m, [&](const QString& r) { return leike.Lisaa(r); });
    teksti = leike.Teksti();
    return ok;
}

bool TulostaPaivakirjaLeikeTab()
{
    bool valmis = false;
    Suojaa(52, QString(), QStringLiteral("TulostaPaivakirjaLeikeTab"), [&] {
        QString teksti;
        if (!PaivakirjaLeikeTabTeksti(Istunto(), PvkSarakkeetNyt(), teksti))
            return;
        // The clipboard is cleared after the whole text has been built, so a listing that stopped
        // at the empty-row message keeps what the user had there.
        TyhjennaLeikepoyta();
        QCoreApplication::processEvents();
        AsetaLeikepoytaTeksti(teksti);
        valmis = true;
    });
    return valmis;
}

bool TulostaPaivakirjaLevylleErottimella(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const QString& polku,
                                         const QString& erotin)
{
    bool kirjoitettu = false;
    Suojaa(55, QString(), QStringLiteral("TulostaPaivakirjaLevylleErottimella"), [&] {
        PvkLapikayntiVahti vahti;
        Tekstikirjoittaja tiedosto(polku);
        for (const QString& r : TulostaPaivakirjanHeaderErottimella(s, erotin, istunto.PvkTaulu()))
            tiedosto.Rivi(r);
        const Erotinmuoto m{erotin, ErottimenLainausmerkki(erotin)};
        kirjoitettu = KirjoitaPvkErottimin(Avoin(istunto), s, m, [&](const QString& r) {
            tiedosto.Rivi(r);
            return true;
        });
        tiedosto.Valmis();
    });
    return kirjoitettu;
}

bool TulostaPaivakirjaLevylleErottimella(const QString& polku, const QString& erotin)
{
    PvkSarakkeet s;
    if (!Suojaa(55, QString(), QStringLiteral("TulostaPaivakirjaLevylleErottimella"), [&] { s = PvkSarakkeetNyt(); }))
        return false;
    return TulostaPaivakirjaLevylleErottimella(Istunto(), s, polku, erotin);
}

bool TulostaPaivakirjaRuudulle()
{
    bool ok = false;
    Suojaa(61, QString(), QStringLiteral("TulostaPaivakirjaRuudulle"), [&] {
        Kirjanpitoistunto& istunto = Istunto();
        // The column model is taken here and goes into the writer by value, so the background run
        // does not ask the window for it. Rows are read with Viipaleina, the way meant for a
        // worker's own connection.
        ok = se_RuudulleTaustalla(istunto.db().Polku(), PaivakirjaTasaKirjoittaja(istunto, PvkSarakkeetNyt(), PvkLuenta::Viipaleina),
                                  {54, QString(), QStringLiteral("TulostaPaivakirjaLevylle")});
    });
    return ok;
}
