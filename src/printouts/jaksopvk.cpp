/*
 * Lists a run of journals one after another, on paper, as a TAB file or as a web page. The three
 * public functions share JaksonPaivakirjat, which tidies each journal and hands it to a callback,
 * and Kavely, which wraps the row reading of one journal. The callback lists the rows, writes the
 * journal's totals and adds them to the run's totals. If a row walk fails, a flag makes the
 * remaining callbacks return at once, the run's totals are left out and the function returns
 * false.
 */
#include "printouts/jaksopvk.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "common/tukityokalut.h"
#include "journal/istunto.h"
#include "output/fontit.h"
#include "output/kohteet.h"
#include "output/sivulohkot.h"
#include "output/tulostustyo.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tulostin.h"
#include "platform/system/tekstitiedosto.h"
#include "printouts/pvkotsikot.h"
#include "printouts/pvkpaperille.h"
#include "printouts/pvkrungot.h"
#include "printouts/vuodenpvkotsikot.h"
#include "printouts/vuodenpvkpaperille.h"
#include "vat/alvapu.h"
#include "vat/pvkloppu.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {
// The sample text has a letter that rises and one that hangs, so its height covers a full text
// line.
double Viiva(Tulostin& p) { return p.TextHeight(QStringLiteral("dq")); }

// Each journal of the range in turn, its trailing empty rows deleted first
// (not in a locked journal). A serial without a journal is passed over.
void JaksonPaivakirjat(Kirjanpitoistunto& istunto, const VuodenJakso& j,
                       const std::function<void(const QString& taulu, int sarja)>& tee)
{
    // Both ends are included. A range whose first serial is larger than its last does nothing.
    for (int m = j.ensimmainen; m <= j.viimeinen; ++m) {
        const QString taulu = PaivakirjaSarjalla(istunto.db(), m);
        if (taulu.isEmpty())
            continue;
        if (!istunto.OnLukittu(taulu)) {
            // Each journal is tidied in a transaction of its own, confirmed before tee reads the
            // table, so the listing sees the rows as they are after the deletion.
            IstunnonTapahtuma tx(istunto);
            yl_PoistaVikatTyhjatTositerivit(istunto.db(), taulu);
            tx.Ilmoita(Muutos{Muutos::Rivit, taulu, {}});
            tx.Vahvista();
        }
        tee(taulu, m);
    }
}

// Gives a function that walks one journal's rows in Rivijarjestys order and returns what
// KayPvkRivitLapi returns. The table name is copied but the session is held by reference, so the
// result must not outlive the session.
PvkKavely Kavely(Kirjanpitoistunto& istunto, const QString& taulu)
{
    return [&istunto, taulu](const std::function<bool(const PvkTulosteRivi&)>& f) {
        return KayPvkRivitLapi(istunto.db(), taulu, QStringLiteral("Rivijarjestys"), false, f);
    };
}

// Rows of one journal for the file forms: marks, rows and the journal's totals.
struct Kierros {
    PvkSummat jakso, kaikki;
};
} // namespace

// Prints the run as one print job. The result is set on the last step inside the guard, so a
// cancelled start, a failed walk or an error leaves it false, and the tail of the function can
// then close a job still open.
bool VuodenPaivakirjaPaperille(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const VuodenJakso& j)
{
    bool ok = false;
    Suojaa(60, QString(), QStringLiteral("VuodenPaivakirjaPaperille"), [&] {
        Tulostin& p = Printer();
        PoistaVikatTyhjatTositerivit(istunto);
        FonttiNormaaliksi();
        if (!fe_AloitaTulostus())
            return;
        PvkLapikayntiVahti vahti;
        FonttiNormaaliksi();
        AsetaReunukset2();
        const PvkPaperiAsettelu a = PvkPaperiAsetteluNyt(s);
        PvkPaperiSivut sivut;
        sivut.otsikko = [&] { VuodenPvknHeader(a, j.kuusta, j.kuuhun); };
        sivut.alaosa = [] { TulostaFooter2(); };
        sivut.katkoRivit = 2;
        sivut.katkoEnnen = true;
        const auto sivunAlku = [&] {
            // CurrentY 0 is read below as the mark of an untouched page. Moving to 1.0 before the
            // heading takes that mark away.
            p.CurrentY = 1.0;
            sivut.otsikko();
            p.Print();
            p.Print();
        };
        const auto uusiSivu = [&] {
            TulostaFooter2();
            se_UusiSivuFonttiSailyttaen();
        };
        p.CurrentX = 0;
        p.CurrentY = 0;
        qint64 debet = 0, kredit = 0;
        // JaksonPaivakirjat cannot be stopped from its callback, so this flag turns the remaining
        // calls into empty ones after a failure.
        bool kesken = false;
        JaksonPaivakirjat(istunto, j, [&](const QString& taulu, int) {
            if (kesken)
                return;
            PvkSummat sum;
            if (!PvkRivitPaperille(a, Kavely(istunto, taulu), sivut, sum)) {
                kesken = true;
                return;
            }
            debet += sum.debet;
            kredit += sum.kredit;
            const double h = Viiva(p);
            const double x = PvkYhteenvedonX();
            if (p.CurrentY == 0)
                sivunAlku();
            // The summary needs five line heights free above the margin. With a page height of 28,
            // a margin of 1 and a line of 0.4 the limit is 28 - 1 - 2 = 25: at 25 the summary
            // still fits, at 25.1 it moves to the next page.
            if (p.CurrentY <= p.ScaleHeight() - gYlaReuna - 5 * h) {
                p.Print();
                TulostaPaivakirjanYhteenveto(x, sum.debet, sum.kredit, sum.rivit, sum.viennit, sum.tositteet);
                p.Print();
                p.Print();
            } else {
                // The summary on a page of its own; the next journal starts a new page.
                uusiSivu();
                sivunAlku();
                TulostaPaivakirjanYhteenveto(x, sum.debet, sum.kredit, sum.rivit, sum.viennit, sum.tositteet);
                uusiSivu();
            }
        });
        // Thrown after the walk, not inside the callback. It skips EndDoc and the success mark,
        // which leads to the error ending below.
        if (kesken)
            throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Tulostus keskeytyi tyhjään tositeriviin."));
        const double h = Viiva(p);
        const double x = PvkYhteenvedonX();
        if (p.CurrentY == 0)
            sivunAlku();
        // The run's totals follow the same five-line limit as a journal's summary, so both lines
        // stay together on one page.
        if (p.CurrentY > p.ScaleHeight() - gYlaReuna - 5 * h) {
            uusiSivu();
            sivunAlku();
        }
        p.Print();
        const auto rivi = [&](const QString& nimi, qint64 sentit) {
            const QString arvo = PvkSummaTeksti(sentit);
            p.CurrentX = x;
            p.Print(KielellePap(nimi), false);
            // Right-aligns the amount: with a width of 20, a right margin of 1 and a text 2.5 wide
            // it starts at 16.5.
            p.CurrentX = p.ScaleWidth() - gOikeaReuna - p.TextWidth(arvo);
            p.Print(arvo);
        };
        rivi(QStringLiteral("Debet yht."), debet);
        // The sign is turned for this line alone; a sum of 25000 is handed on as -25000, while the
        // file forms write it unchanged.
        rivi(QStringLiteral("Kredit yht."), -kredit);
        if (p.CurrentY <= p.ScaleHeight() - gYlaReuna - 5 * h)
            TulostaFooter2();
        p.EndDoc();
        ok = true;
    });
    // A start that was cancelled may have left no job, so the open job is tested before it is
    // ended as failed.
    if (!ok && Printer().TyoAuki())
        Printer().LopetaVirheeseen();
    return ok;
}

// Writes headings, then each journal with its totals, then the run's totals. The result turns true
// after the file has been finished.
bool VuodenPvkLevylleErottimella(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const VuodenJakso& j,
                                 const QString& polku)
{
    bool valmis = false;
    Suojaa(55, QString(), QStringLiteral("VuodenPvkLevylleErottimella"), [&] {
        const QString tab = QStringLiteral("\t");
        Tekstikirjoittaja tiedosto(polku);
        for (const QString& r : VuodenPvknHeaderErottimella(s, tab, j.kuusta, j.kuuhun)) tiedosto.Rivi(r);
        const Erotinmuoto m{tab, QString(), false};
        // Pads the total lines so that the label falls in the second last visible column and the
        // amount in the last. Ten visible columns give eight TABs, the label, a TAB and the
        // amount; with fewer than two columns the count is held at 0.
        const QString alku = tab.repeated(qMax(PvkNakyvia(s) - 2, 0));
        const auto summa = [&](const QString& nimi, qint64 sentit) {
            tiedosto.Rivi(alku + KielellePap(nimi) + tab + PvkSummaTeksti(sentit));
        };
        qint64 debet = 0, kredit = 0;
        bool kesken = false;
        JaksonPaivakirjat(istunto, j, [&](const QString& taulu, int) {
            if (kesken)
                return;
            PvkSummat sum;
            bool tilaa = true;
            // The line callback returns true each time, so it never asks the row writer to stop.
            const bool ok = KirjoitaPvkErotinRivit(Kavely(istunto, taulu), s, m, sum, tilaa, [&](const QString& r) {
                tiedosto.Rivi(r);
                return true;
            });
            if (!ok) {
                kesken = true;
                return;
            }
            tiedosto.Rivi(QString());
            summa(QStringLiteral("Debet yht."), sum.debet);
            summa(QStringLiteral("Kredit yht."), sum.kredit);
            tiedosto.Rivi(alku + KielellePap(QStringLiteral("Rivejä ")) + QString::number(sum.rivit) +
                          KielellePap(QStringLiteral(" kpl")));
            tiedosto.Rivi(QString());
            // A journal enters the run's totals once its listing is complete.
            debet += sum.debet;
            kredit += sum.kredit;
        });
        if (kesken) {
            // A broken run still finishes the file with the lines written so far, but returns
            // without the closing totals and without success.
            tiedosto.Valmis();
            return;
        }
        tiedosto.Rivi(QString());
        summa(QStringLiteral("Debet yht."), debet);
        summa(QStringLiteral("Kredit yht."), kredit);
        tiedosto.Valmis();
        valmis = true;
    });
    return valmis;
}

namespace {
QString Html(const QString& t)
{
    QString v = t;
    // The ampersand has to go first. Replaced later, it would hit the entities just made and turn
    // &lt; into &amp;lt;.
    v.replace(QLatin1Char('&'), QStringLiteral("&amp;"))
        .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
        .replace(QLatin1Char('>'), QStringLiteral("&gt;"))
        .replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    return v;
}

// Takes ready markup, because a cell may hold a link; plain text must pass through Html before it
// comes here.
QString Solu(const QString& sisus) { return QStringLiteral("<TD><FONT SIZE=-1>") + sisus + QStringLiteral("</FONT></TD>"); }
QString OikeaSolu(const QString& sisus, int yli = 0)
{
    // With yli at 0 the cell has no COLSPAN and fills one column.
    return (yli > 0 ? QStringLiteral("<TD ALIGN=RIGHT COLSPAN=%1>").arg(yli) : QStringLiteral("<TD ALIGN=RIGHT>")) +
           QStringLiteral("<FONT SIZE=-1>") + sisus + QStringLiteral("</FONT></TD>");
}
QString Linkki(const QString& osoite, const QString& teksti)
{
    // Escapes the text but not the address, so callers must percent-encode whatever part of the
    // address comes from data.
    return QStringLiteral("<a href=\" ") + osoite + QStringLiteral("\">") + Html(teksti) + QStringLiteral("</a>");
}

// A text that can name a file beside others: no folder parts, no control characters.
bool PelkkaTiedostonimi(const QString& t)
{
    // Two dots are refused anywhere in the text, so even a..b gets no link and is shown as plain
    // text.
    if (t.isEmpty() || t.contains(QLatin1Char('/')) || t.contains(QLatin1Char('\\')) || t.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : t)
        if (c.unicode() < 32 || c.unicode() == 127)
            return false;
    return true;
}

// An invoice number or additional description: a link to its PDF when one
// lies in the journal's own voucher folder or among the invoices.
QString TositeLinkki(const QString& teksti, const QString& sivunKansio, int sarja)
{
    // The raw text is used to look on disk and the encoded one in the link. For sarja 7 and the
    // text A 12 the first place tried is 7.tositteet/A 12.pdf, linked as 7.tositteet/A%2012.pdf;
    // the laskut folder comes second. Without a match the escaped text is returned.
    if (PelkkaTiedostonimi(teksti)) {
        const QString koodattu = QString::fromLatin1(QUrl::toPercentEncoding(teksti));
        const QString oma = QStringLiteral("%1.tositteet/").arg(sarja);
        const QDir arkisto(sivunKansio + QStringLiteral("/../../3.tositteet"));
        if (QFileInfo(arkisto.filePath(oma + teksti + QStringLiteral(".pdf"))).isFile())
            return Linkki(QStringLiteral("../../3.tositteet/") + oma + koodattu + QStringLiteral(".pdf"), teksti);
        if (QFileInfo(arkisto.filePath(QStringLiteral("laskut/") + teksti + QStringLiteral(".pdf"))).isFile())
            return Linkki(QStringLiteral("../../3.tositteet/laskut/") + koodattu + QStringLiteral(".pdf"), teksti);
    }
    return Html(teksti);
}

// A table row with one cell. The non-breaking space gives it content, so browsers show it with a
// line's height.
const QStringList kValirivi = {QStringLiteral("<TR>"), QStringLiteral("<TD>"), QStringLiteral("&nbsp;"),
                               QStringLiteral("</TD>"), QStringLiteral("</TR>")};
} // namespace

// Builds the page line by line while the rows are walked. The PDF links are relative to the page,
// so the page's own folder is also the base when TositeLinkki looks for files.
bool VuodenPvkLevylleHtml(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const VuodenJakso& j,
                          const QString& polku)
{
    bool valmis = false;
    Suojaa(55, QString(), QStringLiteral("VuodenPvkLevylleHtml"), [&] {
        const QString kansio = QFileInfo(polku).absolutePath();
        const QString ft = Html(j.kuusta) + QStringLiteral(" - ") + Html(j.kuuhun);
        Tekstikirjoittaja tiedosto(polku);
        const auto rivit = [&](const QStringList& r) {
            for (const QString& x : r) tiedosto.Rivi(x);
        };
        // Browsers decode the page by the charset named here, so the encoding Tekstikirjoittaja
        // writes must agree with it.
        rivit({QStringLiteral("<HTML>"), QStringLiteral("<HEAD>"),
               QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">"),
               QStringLiteral("<TITLE>") + Html(gYrityksenNimi) + Html(KielellePap(QStringLiteral(" - päiväkirja "))) + ft,
               QStringLiteral("</TITLE>"), QStringLiteral("</HEAD>"), QStringLiteral("<BODY>"),
               QStringLiteral("<B>Päiväkirja ") + ft + QStringLiteral("</B><BR>"), QStringLiteral("<BR>"),
               Html(gYrityksenNimi) + QStringLiteral("<BR>"),
               Html(KielellePap(QStringLiteral("Tilikausi = ")) + gTilikaudenNimi) + QStringLiteral("<BR>"),
               Html(QStringLiteral("Tietokanta = ") + gTilikausiTietokanta) + QStringLiteral("<BR>"),
               QStringLiteral("<TABLE>"), QStringLiteral("<TR>")});
        for (int i = 0; i < 10; ++i)
            if (s[i].nakyvissa)
                tiedosto.Rivi(i == 9 ? OikeaSolu(Html(PvkTekstiOtsikko(i))) : Solu(Html(PvkTekstiOtsikko(i))));
        tiedosto.Rivi(QStringLiteral("</TR>"));
        const int n = PvkNakyvia(s);
        // The label spans the n visible columns and the amount follows in a cell of its own. A
        // null arvo leaves that cell out, as the row count does.
        const auto summarivi = [&](const QString& nimi, const QString* arvo) {
            rivit({QStringLiteral("<TR>"), OikeaSolu(Html(nimi), n)});
            if (arvo)
                tiedosto.Rivi(OikeaSolu(*arvo));
            tiedosto.Rivi(QStringLiteral("</TR>"));
        };
        const Tositevali vali = LueTositevali();
        qint64 debet = 0, kredit = 0;
        bool kesken = false;
        JaksonPaivakirjat(istunto, j, [&](const QString& taulu, int sarja) {
            if (kesken)
                return;
            PvkSummat sum;
            const bool ok = Kavely(istunto, taulu)([&](const PvkTulosteRivi& r) {
                // Any setting other than EiMitaan gives the same spacer row here, so a line and an
                // empty row look alike on the page.
                if (r.uusiTosite && vali != Tositevali::EiMitaan)
                    rivit(kValirivi);
                tiedosto.Rivi(QStringLiteral("<TR>"));
                for (int i = 0; i < 10; ++i) {
                    const QVariant& a = r.kentat[i];
                    // The amount in field 9 counts as debet when field 7 holds an account and as
                    // kredit when field 8 does. A row of 12,50 with both adds 1250 to each sum. A
                    // hidden account column adds nothing to its sum.
                    if (i == 7 && s[7].nakyvissa && PvkTiliSolu(a))
                        sum.debet += SentitSuoraan(SoluEuroina(r.kentat[9]));
                    if (i == 8 && s[8].nakyvissa && PvkTiliSolu(a))
                        sum.kredit += SentitSuoraan(SoluEuroina(r.kentat[9]));
                    if (!s[i].nakyvissa)
                        continue;
                    const QString t = a.isNull() ? QString() : a.toString();
                    if (i == 9) {
                        tiedosto.Rivi(OikeaSolu(a.isNull() ? QString() : PvkSummaTeksti(SentitSuoraan(SoluEuroina(a)))));
                    } else if (i == 0 && !a.isNull()) {
                        const QString nro = t.trimmed();
                        tiedosto.Rivi(Solu(Linkki(QStringLiteral("../../3.tositteet/%1.tositteet/").arg(sarja) +
                                                      QString::fromLatin1(QUrl::toPercentEncoding(nro)) +
                                                      QStringLiteral(".pdf"),
                                                  nro)));
                    } else if ((i == 4 || i == 6) && !t.isEmpty()) {
                        tiedosto.Rivi(Solu(TositeLinkki(t, kansio, sarja)));
                    } else {
                        tiedosto.Rivi(Solu(Html(t)));
                    }
                }
                tiedosto.Rivi(QStringLiteral("</TR>"));
                ++sum.rivit;
                return true;
            });
            if (!ok) {
                kesken = true;
                return;
            }
            const QString d = PvkSummaTeksti(sum.debet), k = PvkSummaTeksti(sum.kredit);
            summarivi(KielellePap(QStringLiteral("Debet yht.")), &d);
            summarivi(KielellePap(QStringLiteral("Kredit yht.")), &k);
            summarivi(KielellePap(QStringLiteral("Rivejä ")) + QString::number(sum.rivit) +
                          KielellePap(QStringLiteral(" kpl")),
                      nullptr);
            rivit(kValirivi);
            debet += sum.debet;
            kredit += sum.kredit;
        });
        // The run's totals and the closing tags are written for a complete run; the file itself is
        // finished in both cases.
        if (!kesken) {
            rivit(kValirivi);
            const QString d = PvkSummaTeksti(debet), k = PvkSummaTeksti(kredit);
            summarivi(KielellePap(QStringLiteral("Debet yht.")), &d);
            summarivi(KielellePap(QStringLiteral("Kredit yht.")), &k);
            rivit({QStringLiteral("</TABLE>"), QStringLiteral("</BODY>"), QStringLiteral("</HTML>")});
        }
        tiedosto.Valmis();
        valmis = !kesken;
    });
    return valmis;
}
