// The error logger: the log block byte for byte, the dialog's texts, the
// special error numbers, and a failure inside the running application.
#include "pulmavahti.h"
#include "skripti.h"

#include "common/kielto.h"
#include "common/pulma.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/koodisivu.h"
#include "platform/system/saie.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Gives an empty array when the log cannot be opened, so the tests can check "nothing was logged"
// with isEmpty whether or not the file exists.
QByteArray LokinTavut(const TilapainenJuuri& juuri)
{
    QFile f(juuri.polku(QStringLiteral("virhelog.txt")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The log's lines, after checking that every line ends in CR LF.
QStringList LokinRivit(const TilapainenJuuri& juuri)
{
    const QByteArray tavut = LokinTavut(juuri);
    EXPECT_TRUE(tavut.endsWith("\r\n"));
    // Equal counts mean that no LF stands without its CR.
    EXPECT_EQ(tavut.count("\n"), tavut.count("\r\n")) << "every line ends in CR LF";
    QStringList rivit = PuraKoodisivulta(tavut, Koodisivu::Windows1252).split(QStringLiteral("\r\n"));
    // The text ends in a line end, so the split leaves an empty last item. Two blocks of nineteen
    // lines give 39 items, and 38 after this.
    rivit.removeLast();
    return rivit;
}

// The nineteen lines of one block; the date and time lines as patterns.
QStringList OdotettuLohko(const QString& juuri, const QString& viesti, int numero, long rivi, const QString& moduuli,
                          const QString& rutiini)
{
    // Lines that begin with "^" are patterns for VertaaLohko, the others exact text. The company
    // and user lines are fixed, so a test using this block must first set gYritysKansio and
    // gKayttajanimi to match. The folder and version are read from the globals at the time of the
    // call.
    return {gOhjelmanNimi + QStringLiteral(" - virheraportti"),
            QString(),
            QStringLiteral("6.0-versio: ") + gVersio,
            QStringLiteral("fe_apppath(): ") + juuri,
            QStringLiteral("App.EXEName: test_common"),
            QStringLiteral("Työhakemisto: ") + gTyoKansio,
            QStringLiteral("Yritys: ÄÄKKÖSET"),
            QStringLiteral("Käyttäjä: pekka"),
            QStringLiteral("^Tulostettu: \\d{1,2}\\.\\d{1,2}\\.\\d{4}$"),
            QStringLiteral("^Kello: \\d{1,2}\\.\\d{2}\\.\\d{2}$"),
            QString(),
            QString(),
            viesti,
            QStringLiteral("(virhe %1)").arg(numero),
            QString(),
            QStringLiteral("Kutsurivi     ") + QString::number(rivi),
            QStringLiteral("Moduulista   ") + moduuli,
            QStringLiteral("Rutiinista     ") + rutiini,
            QString(70, QLatin1Char('-'))};
}

// alku is the zero-based index of the block's first line, while the trace message counts lines
// from one. The size check comes first because a short log would otherwise be indexed past its
// end. A failed ASSERT leaves only this helper, not the test that called it.
void VertaaLohko(const QStringList& rivit, int alku, const QStringList& odotettu)
{
    ASSERT_GE(rivit.size(), alku + odotettu.size());
    for (int i = 0; i < odotettu.size(); ++i) {
        SCOPED_TRACE("rivi " + std::to_string(alku + i + 1));
        if (odotettu[i].startsWith(QLatin1Char('^'))) {
            EXPECT_TRUE(QRegularExpression(odotettu[i]).match(rivit[alku + i]).hasMatch()) << rivit[alku + i].toStdString();
        }
        else
            EXPECT_EQ(rivit[alku + i].toStdString(), odotettu[i].toStdString());
    }
}

}  // namespace

// Two reports are logged one after the other. The names with "Ä" and "Ö" are there to show that
// the log is written in Windows-1252 and not in UTF-8.
TEST(Pulma, KaksiRaporttiaLokiinTavuTavultaJaOhjekyselyDialogiin)
{
    TilapainenJuuri juuri;
    PulmaVahti vahti;
    gTyoKansio = juuri.polku(QStringLiteral("ÄÄKKÖSET/"));
    // Whose the block is: the company folder open and the named user.
    gYritysKansio = juuri.polku(QStringLiteral("ÄÄKKÖSET"));
    gKayttajanimi = QStringLiteral("pekka");

    // After the error come the call line, the module and the routine, which end up on the block's
    // last lines before the dashes.
    se_KirjaaPulma(Virhe(53, QStringLiteral("Tiedostoa ei löydy")), 120, QStringLiteral("DedeZivYht2"),
                   QStringLiteral("se_KopioiTiedosto"));
    se_KirjaaPulma(Virhe(3022, QStringLiteral("Kaksoisarvo")), 2003, QStringLiteral("euro"), QStringLiteral("r"));

    const QStringList rivit = LokinRivit(juuri);
    ASSERT_EQ(rivit.size(), 38);
    // The first block starts at index 0 and the second at 19, so the second report is appended and
    // the first stays untouched.
    VertaaLohko(rivit, 0,
                OdotettuLohko(juuri.juuri(), QStringLiteral("Tiedostoa ei löydy"), 53, 120, QStringLiteral("DedeZivYht2"),
                              QStringLiteral("se_KopioiTiedosto")));
    VertaaLohko(rivit, 19,
                OdotettuLohko(juuri.juuri(), QStringLiteral("Kaksoisarvo"), 3022, 2003, QStringLiteral("euro"),
                              QStringLiteral("r")));
    // Windows-1252 bytes: "ö" of "Työhakemisto" and "Ä" of the folder.
    EXPECT_TRUE(LokinTavut(juuri).contains("Ty\xF6hakemisto: "));
    // "Ä" is the one byte C4 and "Ö" the one byte D6. In UTF-8 each would take two bytes and the
    // search would fail.
    EXPECT_TRUE(LokinTavut(juuri).contains("/\xC4\xC4KK\xD6SET/\r\n"));

    ASSERT_EQ(vahti.naytot.size(), 2);
    // The search terms are the message, the error number, the call line, the module and the
    // routine, joined by "+". Inside a term a space becomes ";", "ö" becomes its Windows-1252 byte
    // %F6, and the underscore becomes %5F.
    EXPECT_EQ(vahti.naytot[0].url.toStdString(),
              "terms=Tiedostoa;ei;l%F6ydy+virhe;53+120+DedeZivYht2+se%5FKopioiTiedosto");
    // The dialog shows the part from the message onward, without the heading, the version and the
    // folder lines that the log has.
    EXPECT_EQ(vahti.naytot[0].pulma, QStringLiteral("Tiedostoa ei löydy\r\n(virhe 53)\r\n\r\nKutsurivi     120\r\n"
                                                    "Moduulista   DedeZivYht2\r\nRutiinista     se_KopioiTiedosto"));
    EXPECT_TRUE(vahti.naytot[0].vaihe.isEmpty());
    EXPECT_TRUE(vahti.naytot[0].otsikko.startsWith(QStringLiteral("Pulma - frmPulma (ver:") + gVersio + ')'));
}

// Letters, digits and the marks ";", "." and "-" pass as they are and a space turns into ";". The
// other characters tested become "%" and two hex digits of their Windows-1252 byte, so "€" is %80
// and a line feed %0A with its leading zero.
TEST(Pulma, UrlKoodaus)
{
    EXPECT_EQ(fe_UrlKoodaa(QStringLiteral("Ab c;.-9")), QStringLiteral("Ab;c;.-9"));
    EXPECT_EQ(fe_UrlKoodaa(QStringLiteral("ä+\n_Ö")), QStringLiteral("%E4%2B%0A%5F%D6"));
    EXPECT_EQ(fe_UrlKoodaa(QStringLiteral("€")), QStringLiteral("%80"));
    EXPECT_EQ(fe_UrlKoodaa(12345), QStringLiteral("12345"));
}

TEST(Pulma, Virhe3050NayttaaVihjeetMuttaEiKirjaaNiita)
{
    TilapainenJuuri juuri;
    PulmaVahti vahti;
    QString leike;
    // The form is at hand only during the report, so its text is copied out here and checked after
    // the call.
    vahti.toiminto = [&](frmPulma& f) { leike = f.LeikepoydanTeksti(); };

    se_KirjaaPulma(Virhe(3050, QStringLiteral("Could not lock file.")), 7, QStringLiteral("m"), QStringLiteral("r"));

    ASSERT_EQ(vahti.naytot.size(), 1);
    const QString hintit = QStringLiteral("\r\nVirheilmoituksen voi aiheuttaa\r\n"
                                          "* varmuuskopiointiohjelma varmuuskopioi samalla\r\n"
                                          "* virustorjuhtaohjelma pitää tiedostoa varattuna\r\n"
                                          "* kovalevy täynnä\r\n"
                                          "* käyttöoikeudet (poista *.tmp tiedostot)\r\n");
    // The hints follow the routine's name directly, with nothing after them in the dialog.
    EXPECT_TRUE(vahti.naytot[0].pulma.endsWith(QStringLiteral("Rutiinista     r") + hintit));
    EXPECT_TRUE(leike.contains(hintit));
    const QByteArray loki = LokinTavut(juuri);
    // This shows that the block was written at all. Without it the two checks below would also
    // pass on an empty log.
    EXPECT_TRUE(loki.contains("(virhe 3050)"));
    EXPECT_FALSE(loki.contains("Virheilmoituksen voi aiheuttaa"));
    EXPECT_FALSE(loki.contains("varmuuskopiointiohjelma"));
}

// The engine's own text and statement go to the error log, never to the
// dialog; a failure shown without the dialog (a grid's message) logs them too.
TEST(Pulma, MoottorinTekstiVainLokiin)
{
    TilapainenJuuri juuri;
    // The first text is for the user and the last is the engine's own. The two must stay apart,
    // because they go to different places.
    const Virhe v(virhe::TiedostoaEiVoiLukita,
                  QStringLiteral("Tietokantaa ei voi lukita: toinen käyttäjä tallentaa tiedostoon /x/kausi.qop parhaillaan."),
                  QStringLiteral("(database is locked): BEGIN IMMEDIATE"));
    {
        // The inner block ends the guard before the second half, where a failure is logged without
        // any dialog.
        PulmaVahti vahti;
        se_KirjaaPulma(v, 7, QStringLiteral("m"), QStringLiteral("r"));
        ASSERT_EQ(vahti.naytot.size(), 1);
        EXPECT_TRUE(vahti.naytot[0].pulma.startsWith(v.viesti));
        EXPECT_FALSE(vahti.naytot[0].pulma.contains(QStringLiteral("database is locked")));
        EXPECT_FALSE(vahti.naytot[0].pulma.contains(QStringLiteral("BEGIN")));
    }
    QByteArray loki = LokinTavut(juuri);
    EXPECT_TRUE(loki.contains("(database is locked): BEGIN IMMEDIATE"));
    EXPECT_TRUE(loki.contains("(virhe 3050)"));
    se_KirjaaTekninenTieto(Virhe(virhe::TiedostoaEiVoiKayttaa, QStringLiteral("Tietokantaa ei voitu avata."),
                                 QStringLiteral("(unable to open database file): INSERT INTO T")));
    // The log is read again because the earlier array holds only what was written before this
    // call.
    loki = LokinTavut(juuri);
    EXPECT_TRUE(loki.contains("(unable to open database file): INSERT INTO T"));
    EXPECT_TRUE(loki.contains("(virhe 3045)"));
}

TEST(Pulma, VaiheNakyyLeikepoydallaMuttaEiLokissa)
{
    TilapainenJuuri juuri;
    PulmaVahti vahti;
    QString leike, tuloste;
    // The clipboard is filled by the button's own handler and then read back, so the whole way is
    // tested and not only the text builder.
    vahti.toiminto = [&](frmPulma& f) {
        f.cmdLeikepoydalle_Click();
        leike = LeikepoytaTeksti();
        tuloste = f.TulosteenTeksti();
    };

    se_KirjaaPulma(Virhe(5, QStringLiteral("Invalid procedure call")), 44, QStringLiteral("m"), QStringLiteral("r"),
                   QStringLiteral("rivi 12"));

    ASSERT_EQ(vahti.naytot.size(), 1);
    EXPECT_EQ(vahti.naytot[0].vaihe, QStringLiteral("Vaihe: rivi 12"));
    const QString viiva34(34, QLatin1Char('-'));
    // The clipboard text ends with the stage between two rows of 34 dashes.
    EXPECT_TRUE(leike.endsWith(QStringLiteral("Rutiinista     r\r\n\r\n") + viiva34 + QStringLiteral("\r\nVaihe: rivi 12\r\n") +
                               viiva34))
        << leike.toStdString();
    // The printed text puts its own label before a stage that already begins with "Vaihe: ", which
    // gives the doubled word. A row of 14 dashes closes it.
    EXPECT_TRUE(tuloste.endsWith(QStringLiteral("Vaihe:Vaihe: rivi 12\r\n") + QString(14, QLatin1Char('-')) +
                                 QStringLiteral("\r\n")));
    EXPECT_FALSE(LokinTavut(juuri).contains("Vaihe"));

    // Without a stage neither text has dash lines.
    vahti.toiminto = [&](frmPulma& f) {
        leike = f.LeikepoydanTeksti();
        tuloste = f.TulosteenTeksti();
    };
    se_KirjaaPulma(Virhe(5, QStringLiteral("x")), 1, QStringLiteral("m"), QStringLiteral("r"));
    // The variables were overwritten by the second report, so these checks concern the report
    // without a stage.
    EXPECT_FALSE(leike.contains(QStringLiteral("----")));
    EXPECT_FALSE(tuloste.contains(QStringLiteral("----")));
}

TEST(Pulma, Virhe482HiljennetaanVainPdfTulostimelle)
{
    TilapainenJuuri juuri;
    PulmaVahti vahti;
    AsetaTallennin();
    const Virhe tulostinvirhe(482, QStringLiteral("Printer error"));

    ASSERT_TRUE(Printer().ValitseTulostin(PdfTulostimenNimi));
    gHiljennaVirhe482 = QStringLiteral("kyllä");
    gVirhe482Hiljennetty = 0;
    se_KirjaaPulma(tulostinvirhe, 10, QStringLiteral("m"), QStringLiteral("r"));
    EXPECT_TRUE(vahti.naytot.isEmpty());
    // The silenced error leaves -1 in this variable, the only trace of it, as neither dialog nor
    // log has anything. It is set back to 0 since it is shared by the whole program.
    EXPECT_EQ(gVirhe482Hiljennetty, -1);
    gVirhe482Hiljennetty = 0;
    EXPECT_TRUE(LokinTavut(juuri).isEmpty());

    gHiljennaVirhe482 = QStringLiteral("ei");
    se_KirjaaPulma(tulostinvirhe, 11, QStringLiteral("m"), QStringLiteral("r"), QStringLiteral("sivu 2"));
    ASSERT_TRUE(Printer().ValitseTulostin(QStringLiteral("Tallennin")));
    gHiljennaVirhe482 = QStringLiteral("kyllä");
    se_KirjaaPulma(tulostinvirhe, 12, QStringLiteral("m"), QStringLiteral("r"));

    ASSERT_EQ(vahti.naytot.size(), 2);
    // The dialog's stage text begins with advice about the PDF printer, and the caller's own stage
    // comes last, after an empty line.
    EXPECT_TRUE(vahti.naytot[0].vaihe.startsWith(QStringLiteral("HUOM:\n")));
    EXPECT_TRUE(vahti.naytot[0].vaihe.contains(QStringLiteral("RATKAISU: Kun tulostimena on 'PDF-tiedosto'")));
    EXPECT_TRUE(vahti.naytot[0].vaihe.endsWith(QStringLiteral("(Save)\n\nVaihe: sivu 2")));
    EXPECT_FALSE(vahti.naytot[0].vaihe.contains(QStringLiteral("Microsoft")));
    // Two blocks from three reports: the silenced one is missing.
    EXPECT_EQ(LokinTavut(juuri).count("(virhe 482)"), 2);
    AsetaTulostin(nullptr);
}

TEST(Pulma, LopetaEiKirjaaLohkoa)
{
    TilapainenJuuri juuri;
    PulmaVahti vahti;
    int lopetuksia = 0;
    // Quitting is replaced by a counter, because a real exit would end the test program. The old
    // handler is put back before the checks.
    const OhjelmanLopetus vanha = AsetaOhjelmanLopetus([&] { ++lopetuksia; });
    vahti.toiminto = [](frmPulma& f) { f.cmdLopeta->click(); };

    se_KirjaaPulma(Virhe(5, QStringLiteral("x")), 1, QStringLiteral("m"), QStringLiteral("r"));
    AsetaOhjelmanLopetus(vanha);

    EXPECT_EQ(lopetuksia, 1);
    EXPECT_EQ(vahti.naytot.size(), 1);
    // The dialog was shown, yet leaving it with cmdLopeta writes no block. Closing it in the usual
    // way does.
    EXPECT_TRUE(LokinTavut(juuri).isEmpty());
}

// The terms are already encoded and go into the address as they stand. The program's name is
// encoded here, test_common giving test%5Fcommon, and so is the version, which comes last.
TEST(Pulma, NettineuvojenOsoite)
{
    TilapainenJuuri juuri;
    const QString osoite = NettineuvojenOsoite(QStringLiteral("terms=a+virhe;5+1+m+r"));
    EXPECT_TRUE(osoite.contains(QStringLiteral("/cgi-bin/search.pl?terms=a+virhe;5+1+m+r&kutsuja=test%5Fcommon&versio=")))
        << osoite.toStdString();
    EXPECT_TRUE(osoite.endsWith(fe_UrlKoodaa(gVersio)));
}

// A routine fails inside the running application: the real modal dialog is
// shown with the problem, and when it is closed the block is in the log.
TEST(Pulma, RutiininVirheNakyyIkkunassaJaLokissa)
{
    TilapainenJuuri juuri;
    QString naytetty, ikkuna;
    // The copy below blocks while the dialog is open, so the closing click is queued first. It
    // runs when the dialog's event loop starts.
    QTimer::singleShot(0, [&] {
        // The cast gives null when the active modal window is missing or of another type. Nothing
        // is clicked then.
        if (auto* f = qobject_cast<frmPulma*>(QApplication::activeModalWidget())) {
            ikkuna = f->objectName();
            naytetty = f->lblPulma->text();
            f->cmdOK->click();
        }
    });

    const QString lahde = juuri.polku(QStringLiteral("puuttuu.qop"));
    // The source file is never created, so the copy fails with error 53 and reports it through the
    // logger itself.
    se_KopioiTiedosto(lahde, juuri.polku(QStringLiteral("kopio.qop")));

    EXPECT_EQ(ikkuna, QStringLiteral("frmPulma"));
    EXPECT_TRUE(naytetty.contains(QStringLiteral("(virhe 53)"))) << naytetty.toStdString();
    EXPECT_TRUE(naytetty.contains(QStringLiteral("Moduulista   euro:se_KopioiTiedosto")));
    const QString loki = PuraKoodisivulta(LokinTavut(juuri), Koodisivu::Windows1252);
    // The routine line carries the two paths joined by "->", and the routine's name stands in the
    // module line after "euro:".
    EXPECT_TRUE(loki.contains(QStringLiteral("\r\nKutsurivi     2003\r\nModuulista   euro:se_KopioiTiedosto\r\n"
                                             "Rutiinista     ") +
                              lahde + QStringLiteral("->") + juuri.polku(QStringLiteral("kopio.qop")) + QStringLiteral("\r\n")))
        << loki.toStdString();
    EXPECT_FALSE(QApplication::activeModalWidget());
}

// A failure reported and a question asked on a thread the program started
// are shown by the thread that started it (here the window thread), which
// runs them while it waits for the worker: no dialog is built on the worker.
// A question handed over after the owner stopped answering gets the neutral
// answer and shows nothing.
TEST(Pulma, SaikeenPulmaJaKysymysNaytetaanIkkunanSaikeessa)
{
    TilapainenJuuri juuri;
    // Notes the thread on which the question arrives and leaves the answering to the script.
    struct Kysyja : VuorovaikutusSkripti {
        std::thread::id saie;
        int MsgBox(const QString& teksti, int tyyli, const QString& otsikko) override
        {
            saie = std::this_thread::get_id();
            return VuorovaikutusSkripti::MsgBox(teksti, tyyli, otsikko);
        }
    } kysyja;
    kysyja.Vastaa(vbYes, QStringLiteral("Jatketaanko"));
    // The handler is shared by the whole program and kysyja is a local object, so the previous one
    // is put back at the end.
    Vuorovaikutus* edellinen = AsetaVuorovaikutus(&kysyja);
    PulmaVahti vahti;
    std::thread::id pulmanSaie;
    vahti.toiminto = [&](frmPulma&) { pulmanSaie = std::this_thread::get_id(); };

    int vastaus = 0;
    Saie tyo([&] {
        se_KirjaaPulma(Virhe(virhe::TiedostoaEiLoydy, QStringLiteral("Tiedostoa ei löydy")), 120,
                       QStringLiteral("moduuli"), QStringLiteral("rutiini"));
        vastaus = MsgBox(QStringLiteral("Jatketaanko?"), vbYesNo);
    });
    // Liity serves the worker's report and question on this thread while it waits. The variables
    // the worker writes through references are read only after it returns.
    tyo.Liity();
    EXPECT_EQ(vahti.naytot.size(), 1);
    EXPECT_EQ(pulmanSaie, std::this_thread::get_id());
    EXPECT_EQ(kysyja.saie, std::this_thread::get_id());
    EXPECT_EQ(vastaus, vbYes);
    EXPECT_TRUE(PuraKoodisivulta(LokinTavut(juuri), Koodisivu::Windows1252)
                    .contains(QStringLiteral("Kutsurivi     120\r\nModuulista   moduuli\r\n")));

    Saie hylatty;
    // The owner gives up before the work starts, so even the first request comes too late.
    // Starting first would leave the outcome to timing.
    hylatty.Hylkaa();
    hylatty.Aloita([&] {
        se_KirjaaPulma(Virhe(virhe::TiedostoaEiLoydy, QStringLiteral("Tiedostoa ei löydy")), 121,
                       QStringLiteral("moduuli"), QStringLiteral("rutiini"));
        vastaus = MsgBox(QStringLiteral("Jatketaanko?"), vbYesNo);
    });
    hylatty.Liity();
    // A Yes/No box has no Cancel button, so vbCancel cannot have come from a user's choice. It
    // also differs from the vbYes left by the first worker, which proves that the value was set
    // again.
    EXPECT_EQ(vastaus, vbCancel);
    EXPECT_EQ(vahti.naytot.size(), 1);
    AsetaVuorovaikutus(edellinen);
    // The script had one answer. A second question reaching it would be listed here as unexpected.
    EXPECT_TRUE(kysyja.Odottamattomat().isEmpty());
}

// A refusal (the door's answer to a user without the company's right) reaches
// the user as a plain message: no problem window, nothing in the log. It is
// known by its type however it reaches the logger: through a routine's
// boundary, as the caught object, or as a caught exception reported later
// outside any handler (a background job's failure handed to the window).
TEST(Pulma, KieltoNaytetaanTavallisenaViestina)
{
    TilapainenJuuri juuri;
    const QString teksti = QStringLiteral("Sinulla ei ole oikeutta tämän yrityksen kirjanpitoon: BETA");
    // Returns the exception after its handler has ended, so the later report has no current
    // exception to look at and must find the type from the pointer.
    const auto kiinni = [&] {
        try {
            throw Kielto(virhe::LupaEvatty, teksti);
        } catch (...) {
            return std::current_exception();
        }
    };
    const struct {
        const char* nimi;
        std::function<void()> ilmoita;
    } tavat[] = {
        {"Suojaa", [&] {
             // Suojaa catches the refusal at the routine's boundary, reports it and returns false.
             EXPECT_FALSE(Suojaa(7, QStringLiteral("m"), QStringLiteral("r"), [&] { throw Kielto(virhe::LupaEvatty, teksti); }));
         }},
        {"kiinni otettu olio", [&] {
             try {
                 throw Kielto(virhe::LupaEvatty, teksti);
             } catch (const Virhe& v) {
                 // The reference has the base type Virhe while the object is a Kielto, so the
                 // declared type alone would not reveal the refusal.
                 const Virhe& viite = v;
                 se_KirjaaPulma(viite, 7, QStringLiteral("m"), QStringLiteral("r"));
             }
         }},
        {"talteen otettu kielto käsittelijän ulkopuolella", [&] {
             const Kielto k(virhe::LupaEvatty, teksti);
             se_KirjaaPulma(k, 7, QStringLiteral("m"), QStringLiteral("r"));
         }},
        {"poikkeus myöhemmin", [&] { EXPECT_TRUE(se_KirjaaPoikkeus(kiinni(), 7, QStringLiteral("m"), QStringLiteral("r"))); }},
    };
    // Each way gets a new guard and a new script, but the folder is shared. The log must therefore
    // stay empty through all the rounds.
    for (const auto& t : tavat) {
        SCOPED_TRACE(t.nimi);
        PulmaVahti vahti;
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, teksti);
        t.ilmoita();
        EXPECT_TRUE(vahti.naytot.isEmpty());
        EXPECT_TRUE(LokinTavut(juuri).isEmpty());
        // The current error still carries the number of the refusal, so code that looks at it
        // afterwards sees why the routine failed.
        EXPECT_EQ(KasiteltavaVirhe().numero, virhe::LupaEvatty);
    }
    // Any other failure reported later is a problem as before.
    PulmaVahti vahti;
    // The number is the same as the refusal's but the type is plain Virhe. The problem window must
    // come up, since the type decides and not the number.
    const auto muu = [] {
        try {
            throw Virhe(virhe::LupaEvatty, QStringLiteral("Lupa evätty"));
        } catch (...) {
            return std::current_exception();
        }
    }();
    // The return value tells the two apart: true for a refusal shown as a message, false for a
    // problem.
    EXPECT_FALSE(se_KirjaaPoikkeus(muu, 7, QStringLiteral("m"), QStringLiteral("r")));
    EXPECT_EQ(vahti.naytot.size(), 1);
}
