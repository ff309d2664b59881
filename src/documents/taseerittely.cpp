/*
 * Writes a breakdown of the accounts to a text file, one block per account, in fixed-width or
 * delimited form. The two public entry points differ in the ErittelyMuoto and the step number they
 * pass to Yksitellen, which settles the frame, loads the data and writes the file. KirjoitaTili
 * picks the contents of a block by the account's `tapa`, and Lohko hides the difference between
 * the two forms from it. Amounts travel as whole cents and become text at the last step.
 */
#include "documents/taseerittely.h"

#include "common/luvut.h"
#include "common/pulma.h"
#include "common/tekstit.h"
#include "documents/erittelyrivit.h"
#include "documents/runkovalinta.h"
#include "documents/tileittain.h"
#include "journal/istunto.h"
#include "output/leikepoyta.h"
#include "platform/forms/tiimalasi.h"
#include "platform/system/tekstitiedosto.h"
#include "statements/tptarkistus.h"

#include <QFileInfo>
#include <cstdlib>

// `alaKysy` skips the dialog just when the default frame exists as a file; otherwise the user is
// asked all the same.
QString ErittelynRunko(bool alaKysy)
{
    const QString oletus = OletusTilirunko();
    if (alaKysy && !oletus.isEmpty() && QFileInfo(oletus).isFile()) return oletus;
    return ValitseTilirunko();
}

TpRunko ErittelynLaajaRunko(Tietokanta& db, const QString& runkotiedosto)
{
    const QList<TiliJaNimi> tilit = ApuTpTkaLisaa(db);
    return TileittainLaajennettu(LueTpRunko(runkotiedosto), tilit, int(tilit.size()) + 1000);
}

// 123456 cents are divided into 1234.56 for the text; sums and comparisons elsewhere stay in whole
// cents.
QString ErittelySummaTasa(qint64 sentit) { return RahaTekstiRyhmiteltyna(double(sentit) / 100.0); }

QString ErittelySummaTab(qint64 sentit, QChar desimaali)
{
    return SummaLeikeTekstiksi(RahaTeksti(double(sentit) / 100.0), desimaali);
}

namespace {

// One account's block in either form.
class Lohko {
public:
    // The block keeps references, so the writer, the form and the account must outlive it.
    Lohko(Tekstikirjoittaja& f, const ErittelyMuoto& m, const ErittelyTili& t) : f_(f), m_(m), t_(t) {}

    // Writes the account's heading on the first call and does nothing after that, so callers can
    // ask for it before whatever they print first.
    void Otsikko()
    {
        if (otsikko_) return;
        otsikko_ = true;
        f_.Rivi(t_.numero + QStringLiteral("  ") + t_.nimi);
        f_.Rivi(QString());
    }
    void Loppu()
    {
        f_.Rivi(QString());
        f_.Rivi(QString());
    }
    // A balance line: `tasaAlku` and the field width of the fixed form, the
    // label of the delimited form.
    void Saldo(const QString& tasaAlku, int leveys, const QString& tabNimi, qint64 sentit)
    {
        // The separator also stands before the label, so a delimited balance line begins with an
        // empty field. The width applies to the fixed form alone.
        const QChar s = ErittelynErotin(m_.erotinkoodi);
        if (m_.tab)
            f_.Rivi(s + tabNimi + s + ErittelySummaTab(sentit, m_.desimaali));
        else
            f_.Rivi(tasaAlku + oi(ErittelySummaTasa(sentit), leveys));
    }
    void Rivit(const std::vector<PvkRivi>& rivit)
    {
        if (m_.tab)
            TaseErittelynTositerivitLevylleTab(f_, rivit, t_.numero, false, m_.erotinkoodi, m_.sarakkeet, m_.desimaali);
        else
            TaseErittelynTositerivitLevylleTasa(f_, rivit, t_.numero, m_.sarakkeet);
    }

private:
    Tekstikirjoittaja& f_;
    const ErittelyMuoto& m_;
    const ErittelyTili& t_;
    bool otsikko_ = false;
};

const QString B10(10, QLatin1Char(' '));
const QString B3(3, QLatin1Char(' '));

void KirjoitaTili(Tekstikirjoittaja& f, const ErittelyAineisto& a, const TpRunko& runko, const ErittelyMuoto& m,
                  const ErittelyTili& t)
{
    Lohko l(f, m, t);
    // "S" gives the closing balance alone. An account whose opening balance, debits, credits and
    // closing balance are all zero gets no block.
    if (t.tapa == QLatin1String("S")) {
        if (t.avaus == 0 && t.debet == 0 && t.kredit == 0 && t.Loppu() == 0) return;
        l.Otsikko();
        l.Saldo(B10 + QStringLiteral("Loppusaldo      "), 18, QStringLiteral("Loppusaldo"), t.Loppu());
        l.Loppu();
    } else if (t.tapa == QLatin1String("Y")) {
        // "Y" gives the opening balance, additions, deductions and closing balance. For an account
        // with the coefficient "-1" credits are the additions: debits of 30000 and credits of
        // 100000 cents give additions of 1000.00 and deductions of 300.00.
        const bool vaihda = TilinKerroin(runko, t.numero) == QLatin1String("-1");
        const qint64 lisays = vaihda ? t.kredit : t.debet;
        const qint64 vahennys = vaihda ? t.debet : t.kredit;
        if (t.avaus == 0 && lisays == 0 && vahennys == 0 && t.Loppu() == 0) return;
        l.Otsikko();
        l.Saldo(B10 + QStringLiteral("Tilinavaussaldo "), 18, QStringLiteral("Tilinavaussaldo"), t.avaus);
        l.Saldo(B10 + QStringLiteral("Lisäykset       "), 18, QStringLiteral("Lisäykset"), lisays);
        l.Saldo(B10 + QStringLiteral("Vähennykset     "), 18, QStringLiteral("Vähennykset"), vahennys);
        l.Saldo(B10 + QStringLiteral("Loppusaldo      "), 18, QStringLiteral("Loppusaldo"), t.Loppu());
        l.Loppu();
    } else if (t.tapa == QLatin1String("2")) {
        // "2" lists the rows of the journals from KaksiViimeista. The heading is asked for again
        // after the loop, so an account without rows there still gets its closing balance.
        const auto rivit = a.Rivit(t.numero);
        for (int j : a.KaksiViimeista()) {
            const auto r = rivit.find(j);
            if (r == rivit.end() || r->second.empty()) continue;
            l.Otsikko();
            l.Rivit(r->second);
        }
        l.Otsikko();
        l.Saldo(B3 + QStringLiteral("Loppusaldo   "), 18, QStringLiteral("Loppusaldo"), t.Loppu());
        l.Loppu();
    } else if (t.tapa == QLatin1String("T")) {
        // Every journal in serial order, so that the listed rows and the
        // opening balance add up to the closing balance.
        const auto rivit = a.Rivit(t.numero);
        bool listattu = false;
        for (const auto& [j, r] : rivit) {
            if (r.empty()) continue;
            // The heading and the opening balance wait for the first journal that has rows, so an
            // account without any does not get a half-empty block.
            if (!listattu) {
                l.Otsikko();
                l.Saldo(B3 + QStringLiteral("Tilinavaussaldo "), 46, QStringLiteral("Tilinavaussaldo "), t.avaus);
                listattu = true;
            }
            l.Rivit(r);
        }
        if (listattu) {
            l.Saldo(B3 + QStringLiteral("Loppusaldo   "), 49, QStringLiteral("Loppusaldo   "), t.Loppu());
            l.Loppu();
        } else if (std::llabs(t.Loppu()) > 1) {
            l.Otsikko();
            l.Saldo(B3 + QStringLiteral("Loppusaldo   "), 49, QStringLiteral("Loppusaldo   "), t.Loppu());
            l.Loppu();
        }
    }
}

ErittelyTulos Yksitellen(const QString& polku, ErittelyMuoto m, bool alaKysy, long vaihe, const QString& rutiini)
{
    // The frame is settled before the guard and the hourglass, so a cancelled choice returns
    // Peruttu and is not mistaken for a failure.
    const QString runkotiedosto = ErittelynRunko(alaKysy);
    if (runkotiedosto.isEmpty()) return ErittelyTulos::Peruttu;
    ErittelyTulos tulos = ErittelyTulos::Epaonnistui;
    Suojaa(vaihe, QString(), rutiini, [&] {
        Tiimalasi tiimalasi;
        Tietokanta& db = Istunto().db();
        const TpRunko runko = ErittelynLaajaRunko(db, runkotiedosto);
        // `m` is the function's own copy; the visible columns are filled in here for both forms.
        m.sarakkeet = PvkSarakkeetNyt();
        const ErittelyAineisto a(db);
        Tekstikirjoittaja f(polku);
        KirjoitaErittelytYksitellen(f, a, runko, m);
        f.Valmis();
        // Set after Valmis() has returned, so an exception at any earlier step leaves the result
        // at Epaonnistui.
        tulos = ErittelyTulos::Kirjoitettu;
    });
    PalautaOsoitin();
    return tulos;
}

}  // namespace

void KirjoitaErittelytYksitellen(Tekstikirjoittaja& f, const ErittelyAineisto& a, const TpRunko& runko,
                                 const ErittelyMuoto& m)
{
    for (const ErittelyTili& t : a.Tilit()) KirjoitaTili(f, a, runko, m, t);
}

ErittelyTulos TaseErittelyYksitellen(const QString& polku, bool alaKysy)
{
    return Yksitellen(polku, ErittelyMuoto{}, alaKysy, 4444, QStringLiteral("TaseErittelyYksitellen"));
}

ErittelyTulos TaseErittelyYksitellenTab(const QString& polku, int erotinkoodi, bool alaKysy)
{
    ErittelyMuoto m;
    m.tab = true;
    m.erotinkoodi = erotinkoodi;
    m.desimaali = LeikeDesimaalimerkki();
    return Yksitellen(polku, m, alaKysy, 4445, QStringLiteral("TaseErittelyYksitellenTab"));
}
