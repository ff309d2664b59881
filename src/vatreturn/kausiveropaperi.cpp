/*
 * Prints the return from top to bottom in one pass: heading, figures, payment data and, if chosen,
 * the payer message as a text file. All amounts come from one LaskeKausiveroTiedot call, so the
 * paper and the message agree. The column positions in gAlvSarakeX and the printer's current
 * position and font are shared state that every printing step relies on, so the order of the steps
 * is the layout. Warnings are shown as message boxes while the lines are being printed.
 */
#include "vatreturn/kausiveropaperi.h"
#include "vatreturn/alvnippu.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/pulma.h"
#include "common/ulkoisetohjelmat.h"
#include "journal/istunto.h"
#include "output/fontit.h"
#include "output/tulostustyo.h"
#include "platform/db/virhe.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tulostin.h"
#include "vat/alvglobaalit.h"
#include "vatreturn/alvtekstit.h"
#include "vatreturn/alvtosite.h"
#include "vatreturn/alvviivakoodi.h"
#include "vatreturn/formALVminne.h"
#include "vatreturn/kausiverotiedot.h"

#include <algorithm>
#include <cmath>

namespace {

QString T(const char* teksti) { return ALVlaskelmaTeksti(QString::fromUtf8(teksti)); }

// The journal choice is the open journal alone.
bool yksiAvoin(const Kirjanpitoistunto& istunto)
{
    // The size test also protects front(), which must not be called on an empty list.
    if (gKausiveroPvkt.size() != 1) return false;
    const KausiveroPvk& p = gKausiveroPvkt.front();
    // The file name is compared without regard to case, the journal table exactly.
    return p.tiedosto.compare(istunto.TiedostonNimi(), Qt::CaseInsensitive) == 0 && p.taulukko == istunto.PvkTaulu();
}

// Any letter other than K and Q is printed as a year.
QString lajiTeksti(QChar tyyppi)
{
    if (tyyppi == QLatin1Char('K')) return T("Kuukausi");
    if (tyyppi == QLatin1Char('Q')) return T("Neljännesvuosi");
    return T("Vuosi");
}

// A thin layer over the shared printer. It keeps no position of its own, so direct calls to the
// printer and calls through this class can be mixed freely.
class Paperi {
public:
    Paperi() : p_(Printer()) {}
    // The spacing follows the current font, so the same call gives a different step after FontSize
    // changes.
    double Vali() { return 1.2 * p_.TextHeight(QStringLiteral("dq")); }
    // Without a line break the position stays after the text, which lets the next call continue
    // from CurrentX.
    void Teksti(double x, const QString& t, bool rivinvaihto = false)
    {
        p_.CurrentX = x;
        p_.Print(t, rivinvaihto);
    }
    // A figure line: label, code and the amount ending at position 4.
    void Luku(double x, const QString& otsikko, const QString& koodi, const QString& arvo)
    {
        // The height is stored once and put back before each part, so label, code and amount share
        // a line whatever Print does to CurrentY.
        const double y = p_.CurrentY;
        Teksti(x, otsikko);
        p_.CurrentY = y;
        if (!koodi.isEmpty()) Teksti(gAlvSarakeX[3], koodi);
        p_.CurrentY = y;
        // Right-aligned by its measured width: with the column at 17.5, an amount 2.0 wide starts
        // at 15.5.
        Teksti(gAlvSarakeX[4] - p_.TextWidth(arvo), arvo);
        p_.CurrentY = y + Vali();
    }
    Tulostin& p_;
};

}  // namespace


void TulostaALVlaskelma2010(const QString& tositenumero)
{
    FonttiPikuksi();
    // Leaves before the guarded part, so a cancelled choice does not reach the error ending at the
    // bottom.
    if (!fe_AloitaTulostus()) return;
    // From here a job is open. A failure inside the block makes `ok` false, and the last line of
    // the function then ends the job.
    const bool ok = Suojaa(3804, QString(), QStringLiteral("TulostaALVlaskelma2010"), [&] {
        Kirjanpitoistunto* istunto = AvoinIstunto();
        if (!istunto) throw Virhe(virhe::ObjektiPuuttuu, QStringLiteral("Kirjanpito ei ole auki."));
        Paperi pp;
        Tulostin& p = pp.p_;
        const float x[] = {0, 1.5f, 2.7f, 13.5f, 17.5f, 18.3f, 19.3f, 4.0f, 12.5f};
        // The columns must be in place before the first text is printed at one of them.
        std::copy(std::begin(x), std::end(x), gAlvSarakeX.begin());

        const bool yksi = yksiAvoin(*istunto);
        const AlvOtsikonPaivakirjat nimet{AjonPaivakirjaNimet()};
        ALVlaskelmanOtsikkoPaperille(tositenumero, QStringLiteral("kausivero"), yksi, nimet);
        // The settlement voucher is printed only for a monthly period.
        if (KausiveroAjo().tyyppi == QLatin1Char('K')) ALVlaskelmanTositePaperille();
        // The size is saved so that it can be restored before the last footer; the figures and
        // payment data are printed at 10.
        const double koko = p.FontSize;
        p.FontSize = 10;
        pp.Teksti(gAlvSarakeX[1] - (AlvRuotsiksi() ? 0.2 : 0.0),
                  T("LUKEMAT VEROILMOITUKSELLE OMA-ALOITTEISISTA VEROISTA / ARVONLISÄVERON TIEDOT"));
        p.CurrentY += 2.4 * pp.Vali();

        const auto kausi = AjonKausi();
        // The heading is already on the page at this point, so a missing period ends a started job
        // as a failure.
        if (!kausi) throw Virhe(virhe::VirheellinenProseduurinKutsu, QStringLiteral("Verokausi jäi antamatta."));
        const QString kansio = YritysKansioPolku();
        const KausiveroValinnat valinnat = KaytettavatKausiveroValinnat();
        const KausiveroTiedot t = LaskeKausiveroTiedot(istunto->db(), *kausi, valinnat, kansio);
        const KausiveroLuvut& l = t.luvut;

        pp.Teksti(gAlvSarakeX[1], T("Verokauden pituus") + QStringLiteral("   ") + lajiTeksti(kausi->tyyppi));
        // Each part starts 2 units after the end of the previous one; only the last breaks the
        // line.
        pp.Teksti(p.CurrentX + 2, T("Verokausi") + QStringLiteral("   ") + kausi->numero);
        pp.Teksti(p.CurrentX + 2, T("Vuosi") + QStringLiteral("   ") + kausi->vuosi, true);
        p.CurrentY += pp.Vali();
        pp.Teksti(gAlvSarakeX[1], T("Vero kotimaan myynnistä verokannoittain"), true);

        // The warnings come as the figures are reached; the lines follow them.
        int varoitus = 0;
        // Takes the next warning in the list without looking at its content. The conditions below
        // must therefore be the same and come in the same order as in LaskeKausiveroTiedot: TS,
        // 318, TU, 319, 320. Moving one of them would show the wrong text. Warnings left over,
        // such as accounts missing from a chart, are shown after the last figure.
        auto varoita = [&](bool ehto) {
            if (ehto && varoitus < t.varoitukset.size()) MsgBox(t.varoitukset[varoitus++], vbOKOnly);
        };
        auto luku = [&](const char* otsikko, int koodi, double arvo) {
            pp.Luku(gAlvSarakeX[1], T(otsikko), QString::number(koodi) + QStringLiteral(" ="), AlvSumma(arvo));
        };
        // The labels are fixed texts, while the amounts hold every code summed into the group. All
        // three lines are printed even when the amount is zero.
        const std::pair<QString, int> kannat[] = {
            {Kohdan301Kanta(), 301}, {Kohdan302Kanta(t.vuosi), 302}, {QStringLiteral("10"), 303}};
        for (const auto& [kanta, koodi] : kannat)
            pp.Luku(gAlvSarakeX[2], kanta + T(" %:n vero"), QString::number(koodi) + QStringLiteral(" ="),
                    AlvSumma(l[koodi]));
        luku("Vero tavaraostoista muista EU-maista", 305, l[305]);
        luku("Vero palveluostoista muista EU-maista", 306, l[306]);
        const bool v2018 = t.vuosi >= 2018;
        varoita(!v2018 && l.TS != 0);
        if (v2018) luku("Vero tavaroiden maahantuonneista EU:n ulkopuolelta", 304, l[304]);
        varoita(!t.rakennus && std::fabs(l[318]) > 0.009);
        if (t.rakennus) luku("Vero rakentamispalvelun ja metalliromun ostoista", 318, l[318]);
        luku("Verokauden vähennettävä vero", 307, l[307]);
        if (t.huojennus) luku("Alarajahuojennuksen määrä", 317, l[317]);
        luku("Maksettava vero (+) / Palautukseen oikeuttava vero (-)", 308, l[308]);
        p.CurrentY += 1.4 * pp.Vali();
        luku("0-verokannan alainen liikevaihto", 309, l[309]);
        // Code 310 is printed under two labels: other VAT-free turnover up to 2010 and, further
        // down, imports from 2018. Between those years it is not printed.
        if (t.vuosi <= 2010) luku("Muu arvonlisäveroton liikevaihto", 310, l[310]);
        luku("Tavaroiden myynnit muihin EU-maihin", 311, l[311]);
        luku("Palveluiden myynnit muihin EU-maihin", 312, l[312]);
        luku("Tavaraostot muista EU-maista", 313, l[313]);
        luku("Palveluostot muista EU-maista", 314, l[314]);
        varoita(!v2018 && l.TU != 0);
        if (v2018) luku("Tavaroiden maahantuonnit EU:n ulkopuolelta", 310, l.TU);
        else p.CurrentY += pp.Vali();
        p.CurrentY += pp.Vali();
        varoita(!t.rakennus && std::fabs(l[319]) > 0.009);
        if (t.rakennus) luku("Rakentamispalvelun ja metalliromun myynnit", 319, l[319]);
        varoita(!t.rakennus && std::fabs(l[320]) > 0.009);
        if (t.rakennus) luku("Rakentamispalvelun ja metalliromun ostot", 320, l[320]);
        while (varoitus < t.varoitukset.size()) MsgBox(t.varoitukset[varoitus++], vbOKOnly);
        if (t.huojennus) {
            p.CurrentY += pp.Vali();
            luku("Alarajahuojennukseen oikeuttava liikevaihto", 315, l[315]);
            luku("Alarajahuojennukseen oikeuttava vero", 316, l[316]);
            if (!t.huojennusSyy.isEmpty()) {
                pp.Teksti(gAlvSarakeX[1], T("Alarajahuojennuksen hakemisen peruste 336 = ") + t.huojennusSyy);
                p.CurrentY += pp.Vali();
            }
        }
        if (t.maksuperuste) pp.Luku(gAlvSarakeX[1], T("Maksuperusteinen arvonlisävero"), QStringLiteral("337 ="), QStringLiteral("Kyllä"));
        if (!t.korjausSyy.isEmpty()) {
            p.CurrentY += pp.Vali();
            pp.Teksti(gAlvSarakeX[1], T("KORJAUKSEN SYY:  ") + t.korjausSyy, true);
        }
        if (PuhelinIlmoitukseen(t)) {
            p.CurrentY += pp.Vali();
            pp.Luku(gAlvSarakeX[1], T("Yhteyshenkilön puhelinnumero"), QStringLiteral("042 ="), t.maksu.puhelin);
        }

        p.CurrentY += pp.Vali();
        // The payment data needs 3.2 units and eight text heights of room. With a page height of
        // 29 and a text height of 0.4 the limit is 22.6; beyond it the block starts on a new page
        // under a repeated heading, otherwise a line separates it from the figures.
        if (p.CurrentY > p.ScaleHeight() - 3.2 - 8 * p.TextHeight(QStringLiteral("dq"))) {
            TulostaFooterALVlaskelma();
            se_UusiSivuFonttiSailyttaen();
            ALVlaskelmanOtsikkoPaperille(tositenumero, QStringLiteral("kausiveroilmoitus"), yksi, nimet);
        } else {
            p.Line(gAlvSarakeX[1], p.CurrentY, gAlvSarakeX[6], p.CurrentY);
            p.CurrentY += 0.6 * p.TextHeight(QStringLiteral("dq"));
        }

        // Payment data.
        const QString viite = KausiveronViitenumero(t, kansio);
        pp.Teksti(gAlvSarakeX[1], gYrityksenNimi, true);
        p.Print();
        pp.Teksti(gAlvSarakeX[1], T("TIEDOT ARVONLISÄVERON MAKSAMISTA VARTEN"), true);
        p.Print();
        // Always with cents, unlike the figure lines, where AlvSumma drops them for a currency
        // other than the euro.
        const QString summa = AlvSummaDes(l[308]).trimmed();
        const std::pair<const char*, QString> maksu[] = {
            {"Saajan pankkiyhteys: ", t.maksu.pankkiyhteys}, {"Saajan IBAN: ", t.maksu.iban}, {"Saajan BIC: ", t.maksu.bic},
            {"Saajan nimi: ", t.maksu.saaja}, {"Viitenumero: ", viite}, {"Eräpäivä: ", t.erapaiva}, {"Summa: ", summa}};
        for (const auto& [otsikko, arvo] : maksu) {
            pp.Teksti(3.0, T(otsikko));
            pp.Teksti(8.0, arvo, true);
        }
        // Declared outside the branches because the payer message uses it as well. It stays empty
        // when there is nothing to pay, and an empty code is left out of both outputs.
        QString viivakoodi;
        if (l[308] < 0) {
            pp.Teksti(3.0, AlvNegTeksti(), true);
        } else if (l[308] > 0) {
            viivakoodi = AlvVirtuaaliviivakoodi(t.maksu.iban, KausiveronViitenumero(t, kansio), l[308], t.erapaiva);
            if (!viivakoodi.isEmpty()) {
                p.Print();
                pp.Teksti(3.0, T("Virtuaaliviivakoodi: "));
                pp.Teksti(8.0, viivakoodi, true);
            }
        }
        p.FontSize = koko;
        TulostaFooterALVlaskelma();

        // Written after the page is complete but still inside the guard, so a failure here also
        // ends the print job as failed.
        if (valinnat.maksajanViesti) {
            QStringList v{gYrityksenNimi + QStringLiteral(", kirjanpitoraportit ") + kausi->numero + QStringLiteral("/") + kausi->vuosi,
                          QString(), QStringLiteral("ALV maksettava: ") + t.erapaiva};
            if (l[308] > 0) {
                v << QStringLiteral("Tilille: ") + t.maksu.iban << QStringLiteral("Viitenumero: ") + viite
                  << QStringLiteral("Summa: ") + summa + QStringLiteral(" €");
                if (!viivakoodi.isEmpty()) v << QString() << QStringLiteral("Virtuaaliviivakoodi ") + viivakoodi;
            } else if (l[308] < 0) {
                v << QStringLiteral("HUOM: Maksettava summa negatiivinen!");
            }
            // The empty last item makes the joined text end in a line break.
            v << QString();
            se_NaytaTekstiTyotiedostona(YritysKansioPolku(), QStringLiteral("~ALV-viesti.tmp"),
                                        v.join(QStringLiteral("\r\n")));
        }
    });
    if (!ok) Printer().LopetaVirheeseen();
}
