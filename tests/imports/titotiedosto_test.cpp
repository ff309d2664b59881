// A statement file after its import: archive, move, delete or keep it; the
// statement as a web page; the character conversions of bank files; the step
// a failed import reports.
#include "tuonti_apu.h"

#include "common/globals.h"
#include "common/pulmavahti.h"
#include "support/ikkunajono.h"
#include "imports/frmTITOrajaus.h"
#include "imports/frmTitoPoisto.h"
#include "common/merkistot.h"
#include "imports/pankkimerkit.h"
#include "imports/tito.h"
#include "imports/titonakyma.h"
#include "imports/titopoisto.h"
#include "imports/titotuonti.h"
#include "imports/titopankit.h"
#include "imports/titoselitteet.h"
#include "imports/tuontivalikot.h"
#include "platform/system/jarjestelma.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "platform/system/tekstitiedosto.h"
#include "skripti.h"
#include "sumea.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

// Builds one fixed-width record: the code padded with blanks to pituus, then each text written
// over the blanks from position p, counted from 1, so {31, "260305"} fills bytes 31 to 36. A text
// must end within pituus, or the record grows and is no longer of fixed width.
QByteArray Tietue(const QByteArray& koodi, std::initializer_list<std::pair<int, QByteArray>> kentat, int pituus = 188)
{
    QByteArray b = koodi.leftJustified(pituus, ' ');
    for (const auto& [p, t] : kentat) b.replace(p - 1, t.size(), t);
    return b;
}
// Zeros fill from the left, so Luku(5, 6) is "000005". A longer number is not cut, and a minus
// sign would land among the zeros, so callers pass the sign as a field of its own.
QByteArray Luku(qint64 n, int leveys) { return QByteArray::number(n).rightJustified(leveys, '0'); }
// The statement's opening record. The page tests read its fields back: account 12345600000785,
// number 007, period 1 to 31 March 2026, and an opening balance of 123456 cents dated 28 February.
QByteArray T00(const QByteArray& nro = "007")
{
    return Tietue("T00", {{10, "12345600000785"}, {24, nro}, {27, "260301"}, {33, "260331"}, {39, "260401"},
                          {66, "260228"}, {72, "+"}, {73, Luku(123456, 18)}, {97, "EUR"}, {148, "Omistaja Oy"}});
}
// One transaction, the amount in cents: the sign goes to position 88 and the absolute value to the
// 18 digits from 89, so -5 becomes "-" and seventeen zeros before a 5. The number is repeated
// after "ARK", which gives a test a text to find that transaction by on the page.
QByteArray T10(int nro, qint64 sentit, const QByteArray& arvop = "260305", const QByteArray& viite = QByteArray(20, '0'))
{
    return Tietue("T10", {{7, Luku(nro, 6)}, {13, "ARK" + Luku(nro, 6)}, {31, "260305"}, {37, arvop}, {43, "260305"},
                          {50, "710"}, {53, "TILISIIRTO"}, {88, sentit < 0 ? "-" : "+"}, {89, Luku(qAbs(sentit), 18)},
                          {107, "A"}, {108, "K"}, {109, "Maksaja Oy"}, {144, "K"}, {160, viite}});
}
// Ends the last row with CR LF too, so a reader sees no unfinished row.
QByteArray Tiedosto(const QList<QByteArray>& rivit) { return rivit.join("\r\n") + "\r\n"; }

// Renders the rows with a fixed time of 2 April 2026 10:00, which the page names in the
// expectations contain. Latin-1 turns each byte into one character, so the field positions of the
// records still hold; the pieces given to the callback are joined in order.
QString Sivu(const QList<QByteArray>& rivit)
{
    QString s;
    QStringList l;
    for (const QByteArray& r : rivit) l << QString::fromLatin1(r);
    TitoHtmlSivut(l, QDateTime(QDate(2026, 4, 2), QTime(10, 0)), [&](const QString& t) { s += t; });
    return s;
}

TEST(TitoTiedosto, ArkistonimiJaUusiNimi)
{
    QTemporaryDir d;
    const QString tiliote = d.path() + QStringLiteral("/ote.nda");
    // Single-digit hour, minute and second, so that the stamp shows its leading zeros: 8.05.07
    // must come out as 080507.
    const QDateTime nyt(QDate(2026, 3, 9), QTime(8, 5, 7));
    // The archive folder does not exist yet; the name is worked out all the same, and without a
    // stamp because nothing is in the way.
    EXPECT_EQ(TitoArkistonimi(tiliote, nyt), d.path() + QStringLiteral("/tito-tuodut/ote.nda"));
    QDir().mkpath(d.path() + QStringLiteral("/tito-tuodut"));
    // A file now holds the plain archive name, which is what makes the next call add the date and
    // time.
    KirjoitaTavut(d.path() + QStringLiteral("/tito-tuodut/ote.nda"), "x");
    EXPECT_EQ(TitoArkistonimi(tiliote, nyt), d.path() + QStringLiteral("/tito-tuodut/ote.nda-2026-03-09+080507"));

    // In a new name "*" stands for the date and "?" for the time: "ote*-?.nda" at 9 March 2026
    // 8.05.07 gives ote20260309-080507.nda. A name without a folder goes to the statement's own
    // folder.
    struct {
        const char* teksti;
        QString nimi;
    } tapaukset[] = {
        {"ote*.nda", d.path() + QStringLiteral("/ote20260309.nda")},
        {"ote*-?.nda", d.path() + QStringLiteral("/ote20260309-080507.nda")},
        {"/arkisto/Ote.NDA", QStringLiteral("/arkisto/Ote.NDA")},  // a folder of its own, case kept
    };
    for (const auto& t : tapaukset) EXPECT_EQ(TitoUusiNimi(QString::fromUtf8(t.teksti), tiliote, nyt), t.nimi) << t.teksti;
}

// Gives each test a small statement file in the company folder and a way to run the window once.
// Ok builds a new window on each call, so a choice seen in the next one has come from what was
// saved, not from the old controls.
class TitoTiedostoIkkuna : public TuontiTesti {
protected:
    void SetUp() override
    {
        TuontiTesti::SetUp();
        polku = kp.yritysKansio() + QStringLiteral("ote.nda");
        // The three bytes are also the mark by which later checks know that the file was left
        // untouched.
        KirjoitaTavut(polku, "T00");
    }
    // The window shown, a choice made, OK pressed: true when it closed.
    bool Ok(const std::function<void(frmTitoPoisto*)>& valitse)
    {
        auto* w = new frmTitoPoisto(polku);
        w->show();
        // Runs after show and before OK, so a test can first check what the window loaded and then
        // change it.
        valitse(w);
        w->cmdOk->click();
        // Read before Unload, since the window is not to be used after it.
        const bool suljettu = !w->isVisible();
        Unload(w);
        return suljettu;
    }
    QString polku;
};

// One story in order: each step starts from the choice the previous accepted OK saved, from
// archive to move to delete to keep. Moving or leaving out a step changes what the next window is
// expected to show.
TEST_F(TitoTiedostoIkkuna, ArkistoiSiirraTuhoaSailyta)
{
    const QString arkisto = kp.yritysKansio() + QStringLiteral("tito-tuodut/ote.nda");
    {
        SkriptatutVastaukset ui;
        auto* w = new frmTitoPoisto(polku);
        EXPECT_EQ(w->lblArkistonimi->text(), arkisto);
        EXPECT_TRUE(w->optSailyta->isChecked());  // nothing happens to the file unless asked
        Unload(w);
        EXPECT_TRUE(Ok([](frmTitoPoisto* w) { w->optArkistoi->setChecked(true); }));
    }
    // Gone from the old place and found in the new one: the file is moved, not copied.
    EXPECT_FALSE(QFileInfo::exists(polku));
    EXPECT_TRUE(QFileInfo::exists(arkisto));
    // The choice was kept; a second file of the same name gets a stamp.
    KirjoitaTavut(polku, "T00");
    {
        SkriptatutVastaukset ui;
        // Nothing is chosen here; OK acts on the choice the window loaded by itself.
        EXPECT_TRUE(Ok([](frmTitoPoisto* w) { EXPECT_TRUE(w->optArkistoi->isChecked()); }));
    }
    // Counted rather than named, because the stamp of the second file comes from the clock.
    EXPECT_EQ(QDir(kp.yritysKansio() + QStringLiteral("tito-tuodut")).entryList(QDir::Files).size(), 2);

    // A new name with "*" lands in the file's folder; an existing one is
    // replaced only on Yes, and No keeps the window and both files (and
    // saves no choice).
    KirjoitaTavut(polku, "uusi");
    const QString uusi = kp.yritysKansio() + QStringLiteral("ote") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) +
                         QStringLiteral(".nda");
    // The contents differ, "vanha" against "uusi", so the checks below can tell a replaced file
    // from one left alone.
    KirjoitaTavut(uusi, "vanha");
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, QStringLiteral("on jo levyllä"));
        EXPECT_FALSE(Ok([](frmTitoPoisto* w) {
            w->optSiirra->setChecked(true);
            w->txtUusiNimi->setText(QStringLiteral("ote*.nda"));
        }));
    }
    EXPECT_EQ(LueTavut(polku), "uusi");
    EXPECT_EQ(LueTavut(uusi), "vanha");
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("on jo levyllä"));
        EXPECT_TRUE(Ok([](frmTitoPoisto* w) {
            // Still the archive choice: the move that was answered with No has left no trace in a
            // new window.
            EXPECT_TRUE(w->optArkistoi->isChecked());
            w->optSiirra->setChecked(true);
            w->txtUusiNimi->setText(QStringLiteral("ote*.nda"));
        }));
    }
    EXPECT_FALSE(QFileInfo::exists(polku));
    EXPECT_EQ(LueTavut(uusi), "uusi");

    // Deleting asks; No keeps the window and the file.
    KirjoitaTavut(polku, "T00");
    {
        SkriptatutVastaukset ui;
        // The expected text ends in the path, so the question has to name the file about to be
        // deleted.
        ui->Vastaa(vbNo, QStringLiteral("Haluatko varmasti tuhota tiedoston ") + polku);
        EXPECT_FALSE(Ok([](frmTitoPoisto* w) { w->optTuhoa->setChecked(true); }));
        ui->Vastaa(vbYes, QStringLiteral("tuhota"));
        EXPECT_TRUE(Ok([](frmTitoPoisto* w) {
            // The name is saved as typed, with its "*", not as the dated name it gave, so it can
            // yield a new name on another day.
            EXPECT_EQ(w->txtUusiNimi->text(), "ote*.nda");
            w->optTuhoa->setChecked(true);
        }));
    }
    EXPECT_FALSE(QFileInfo::exists(polku));

    // Peruuta keeps the file and the saved choice.
    KirjoitaTavut(polku, "T00");
    {
        SkriptatutVastaukset ui;
        auto* w = new frmTitoPoisto(polku);
        w->optArkistoi->setChecked(true);
        w->cmdPeruuta->click();
        Unload(w);
        // The cancelled window had the archive chosen, yet deletion from the last accepted OK is
        // what loads. Keep is then set before OK, or this click would ask about deleting the file.
        EXPECT_TRUE(Ok([](frmTitoPoisto* w) { EXPECT_TRUE(w->optTuhoa->isChecked()); w->optSailyta->setChecked(true); }));
    }
    EXPECT_TRUE(QFileInfo::exists(polku));
}

TEST_F(TitoTiedostoIkkuna, EpaonnistunutSiirtoJattaaTiedostonJaIkkunan)
{
    PulmaVahti vahti;
    SkriptatutVastaukset ui;
    // The new name's folder cannot be made: its parent is a file.
    EXPECT_FALSE(Ok([&](frmTitoPoisto* w) {
        w->optSiirra->setChecked(true);
        w->txtUusiNimi->setText(polku + QStringLiteral("/ei/ote.nda"));
    }));
    // One report for the failed move; the statement's bytes are compared next, as a half-done move
    // could have lost them.
    ASSERT_EQ(vahti.naytot.size(), 1);
    EXPECT_EQ(LueTavut(polku), "T00");
    // An empty name is answered with a message.
    ui->Vastaa(vbOK, QStringLiteral("uusi nimi"));
    EXPECT_FALSE(Ok([&](frmTitoPoisto* w) {
        w->optSiirra->setChecked(true);
        w->txtUusiNimi->clear();
    }));
    EXPECT_EQ(LueTavut(polku), "T00");
}

TEST(TitoSivu, SivutusJaRivit)
{
    // Opening balance + booking date + 15 transactions = 47 rows on page 1.
    QList<QByteArray> r{T00()};
    // One transaction more than page 1 holds. The balance and the date take a row each and a
    // transaction three: 2 + 15 * 3 = 47, so the 16th must open page 2.
    for (int i = 1; i <= 16; ++i) r << T10(i, 100 * i);
    const QString s = Sivu(r);
    // The closing quote belongs to the search: without it "_2" would also match a page numbered
    // 20.
    const qsizetype sivu2 = s.indexOf(QStringLiteral("TITO_02.26.huhtikuu_2\""));
    // indexOf gives -1 for a missing page, and the comparisons below mean nothing without a real
    // position.
    ASSERT_GT(sivu2, 0);
    EXPECT_LT(s.indexOf(QStringLiteral("ARK000015")), sivu2);
    EXPECT_GT(s.indexOf(QStringLiteral("ARK000016")), sivu2);
    // The quote after mypg keeps the last page, whose class is mypg_last, out of this count.
    EXPECT_EQ(s.count(QStringLiteral("class=\"mypg\"")), 1);
    EXPECT_EQ(s.count(QStringLiteral("class=\"mypg_last\"")), 1);
    EXPECT_FALSE(s.contains(QStringLiteral("MYPG_VIIMEINENKO")));
    // The last page padded to 47 rows: the 16th transaction + 44 empty ones.
    EXPECT_EQ(s.count(QStringLiteral("<tr><td>&nbsp;</td>")), 44);
    EXPECT_TRUE(s.contains(QStringLiteral("<b>28.02.2026 Saldo</b>")));
    // 123456 cents, with the thousands apart and the sign after the amount.
    EXPECT_TRUE(s.contains(QStringLiteral("1 234,56+")));
    EXPECT_TRUE(s.contains(QStringLiteral("<b>Kirjauspäivä 05.03.</b>")));
    EXPECT_TRUE(s.contains(QStringLiteral("Sivu&nbsp;&nbsp;&nbsp;&nbsp;1<br>Kausi 01.03.2026 - 31.03.2026<br><b>007 / 2026</b>")));
    // The account 12345600000785 is shown as its first six digits, a dash and the rest without its
    // leading zeros.
    EXPECT_TRUE(s.contains(QStringLiteral("Tilinumero<br>123456-785")));
    EXPECT_TRUE(s.endsWith(QStringLiteral("</body>\n</html>\n")));

    // A second statement ends page 1 padded and starts again from page 1;
    // its transaction on the same booking date has no date row of its own.
    const QString kaksi = Sivu({T00("007"), T10(1, 5), T00("008"), T10(2, 6)});
    EXPECT_EQ(kaksi.count(QStringLiteral("TITO_02.26.huhtikuu_1\"")), 2);
    // Page 1 of the first statement uses 1 + 1 + 3 = 5 rows; that of the second uses 1 + 3 = 4,
    // having no date row. The rest of the 47 is padding on both.
    EXPECT_EQ(kaksi.count(QStringLiteral("<tr><td>&nbsp;</td>")), (47 - 5) + (47 - 4));
}

TEST(TitoSivu, TapahtumanTiedot)
{
    // Three message parts 35 positions apart: one with markup, one with the filler word
    // NOTPROVIDED, and one with brackets that stand for Scandinavian letters.
    const QByteArray viesti = Tietue("T11", {{7, "00"}, {9, "<script>alert(1)</script> & muuta"}, {44, "NOTPROVIDED"}, {79, "toinen [rivi]"}});
    // The two bytes ahead of T00 would shift each of its fields by two positions if they were left
    // in the row.
    const QString s = Sivu({"\xFF\xFE" + T00(), T10(42, -123456789, "000000", "00000000000000012345"), viesti,
                            Tietue("T40", {{7, "260331"}, {13, "-"}, {14, Luku(5000, 18)}, {32, "+"}, {33, Luku(7000, 18)}}),
                            Tietue("T50", {{7, "1"}, {14, Luku(3, 8)}, {22, "+"}, {23, Luku(300, 18)}, {41, Luku(2, 8)},
                                           {49, "-"}, {50, Luku(20, 18)}}),
                            "T99 muu"});
    // The first record read in spite of the byte-order mark.
    EXPECT_TRUE(s.contains(QStringLiteral("Omistaja Oy")));
    EXPECT_TRUE(s.contains(QStringLiteral("<pre>12345</pre>")));
    // Markup is escaped, "[" and "]" become "Ä" and "Å", and the dropped middle part leaves no
    // blank line between the other two.
    EXPECT_TRUE(s.contains(QStringLiteral("<pre>&lt;script&gt;alert(1)&lt;/script&gt; &amp; muuta\ntoinen ÄriviÅ</pre>")));
    EXPECT_FALSE(s.contains(QStringLiteral("<script>")));
    EXPECT_FALSE(s.contains(QStringLiteral("NOTPROVIDED")));
    // A zero value date: the payment date alone and the amount not aligned.
    EXPECT_TRUE(s.contains(QStringLiteral("<td>05.03.<br></td>")));
    // The replace only builds the expected cell, <td class="xr"> 42</td>: the number 000042
    // without its zeros.
    EXPECT_TRUE(s.contains(QStringLiteral("<td> 42</td>").replace(QStringLiteral("<td>"), QStringLiteral("<td class=\"xr\">"))));
    EXPECT_TRUE(s.contains(QStringLiteral("<td>1 234 567,89-</td>")));
    EXPECT_TRUE(s.contains(QStringLiteral("<b>31.03.2026 Saldo<br>Käyttövara</b>")));
    // Balance and available funds share a cell, each with its own sign: 5000 cents with "-" and
    // 7000 with "+".
    EXPECT_TRUE(s.contains(QStringLiteral("50,00-<br>70,00+")));
    EXPECT_TRUE(s.contains(QStringLiteral("Panot yhteensä&nbsp;&nbsp;&nbsp; 3 kpl<br>Otot yhteensä&nbsp;&nbsp;&nbsp; 2 kpl")));
    EXPECT_TRUE(s.contains(QStringLiteral("3,00+<br>0,20-")));
}

TEST(TitoSivu, Sumea)
{
    // The sample holds what the page treats specially: a zero value date, markup in a message,
    // closing records and a second statement.
    const QByteArray malli = Tiedosto({T00(), T10(1, 100, "000000", "00000000000000012345"),
                                       Tietue("T11", {{7, "00"}, {9, "<b>viesti</b> & [x]"}}), T10(2, -5),
                                       Tietue("T40", {{7, "260331"}, {13, "+"}}), Tietue("T50", {{7, "2"}}), T00("008"), T10(3, 1)});
    Sumenna({malli}, [](const QByteArray& b) -> qint64 {
        QStringList rivit;
        // Splitting at LF alone leaves the CR at the end of the rows and an empty row after the
        // last one, so the page must cope with both.
        for (const QByteArray& r : b.split('\n')) rivit << QString::fromLatin1(r);
        QString s;
        TitoHtmlSivut(rivit, QDateTime(QDate(2026, 4, 2), QTime(10, 0)), [&](const QString& t) { s += t; });
        // Whole pages and rows; only the page's own markup, none from the file.
        EXPECT_TRUE(s.endsWith(QStringLiteral("</body>\n</html>\n")));
        EXPECT_EQ(s.count(QStringLiteral("<tr")), s.count(QStringLiteral("</tr>")));
        EXPECT_EQ(s.count(QStringLiteral("<div")), s.count(QStringLiteral("</div>")));
        // At most one, not exactly one, so input that gives no last page is accepted as well.
        EXPECT_LE(s.count(QStringLiteral("class=\"mypg_last\"")), 1);
        EXPECT_FALSE(s.contains(QStringLiteral("MYPG_VIIMEINENKO\"")));
        // The sample's message starts with this tag, so finding it in the page would mean that
        // text from the file got through unescaped.
        EXPECT_FALSE(s.contains(QStringLiteral("<b>viesti")));
        return 0;
    });
}

TEST_F(TitoTiedostoIkkuna, SivuTiedostoonJaSelaimeen)
{
    // Bytes 0x80 and 0x82 are "€" and "‚" in Windows-1252. The page's character set has the first
    // at 0xA4 and lacks the second, hence the reference &#8218; expected below.
    KirjoitaTavut(polku, Tiedosto({T00(), Tietue("T10", {{31, "260305"}, {109, "M\xE4kel\xE4 \x80 \x82"}})}));
    JarjestelmanTallennin tallennin;
    AsetaJarjestelmanTallennin(&tallennin);
    TitoHtmlksi(polku);
    // The recorder is a local variable, so the pointer to it must be taken back before the test
    // ends.
    AsetaJarjestelmanTallennin(nullptr);
    // The page goes beside the statement, with "~" before its base name and .htm as the ending.
    const QString sivu = kp.yritysKansio() + QStringLiteral("~ote.htm");
    ASSERT_EQ(tallennin.kutsut.size(), 1);
    EXPECT_EQ(tallennin.kutsut[0].kohde, sivu);
    // ISO-8859-15 as declared: "ä" and "€" as its bytes, "‚" as a reference.
    EXPECT_TRUE(LueTavut(sivu).contains("M\xE4kel\xE4 \xA4 &#8218;"));
    EXPECT_TRUE(LueTavut(sivu).contains("charset=ISO-8859-15"));

    // From the options window: a missing file is reported and the window stays.
    PulmaVahti vahti;
    auto* w = TitoRajausIkkuna();
    // The button takes the file from this label, so setting the text is enough to choose one.
    w->lblTitotd->setText(kp.yritysKansio() + QStringLiteral("puuttuu.nda"));
    w->show();
    w->cmdVisualisoiTITO->click();
    EXPECT_EQ(vahti.naytot.size(), 1);
    EXPECT_TRUE(w->isVisible());
    Unload(w);
}

TEST(Pankkimerkit, Muunnokset)
{
    const QString t = QString::fromUtf8("åäöÅÄÖ x ");
    struct {
        PankkiMerkisto tapa;
        QString tulos;
    } tapaukset[] = {
        {PankkiMerkisto::Ennallaan, t},
        {PankkiMerkisto::Ebcdic, QString::fromUtf8("ÐÀÎ[{| x ")},
        // DOS 850 bytes as 8-bit text, the trailing blank kept.
        {PankkiMerkisto::Ascii, KahdeksanBittisena("\x86\x84\x94\x8F\x8E\x99 x ")},
    };
    // Each letter gives exactly one character, "ä" for instance "À" or byte 0x84, and blanks and
    // "x" stay as they are. The length holds, as the fixed positions of bank records require.
    for (const auto& k : tapaukset) EXPECT_EQ(fe_PankkitiedostonMerkit(t, k.tapa), k.tulos) << int(k.tapa);
    EXPECT_EQ(fe_SkanditEbcdic(QStringLiteral("abc")), QStringLiteral("abc"));
}

TEST(Pankkimerkit, ListauksenTulostus)
{
    QTemporaryDir d;
    const QString tiedosto = d.path() + QStringLiteral("/lista.txt");
    // "ä" as DOS 850 0x84; lines placed by their first character.
    KirjoitaTavut(tiedosto, "EPLK alussa ei sivunvaihtoa\r\n"
                            "10Otsikko\r\n"
                            "+8Lihava p\x84\x84lle\r\n"
                            " 1rivi\r\n"
                            "-xkolme alas\r\n"
                            "EOHITETAAN\r\n"
                            "EPLK\r\n"
                            "3 toinen sivu\r\n"
                            "EPLK\r\n"
                            "4 kolmas sivu\r\n");
    gEiTulostinKysymysta = -1;
    Tallennin& t = AsetaTallennin();
    TulostaMaksutiedosto(tiedosto, 1);
    const QList<TallennettuSivu> sivut = t.Sivut();
    // Asserted, not just expected, because the pages are indexed below.
    ASSERT_EQ(sivut.size(), 3);
    const QList<TallennettuTeksti>& s1 = sivut[0].tekstit;
    ASSERT_EQ(s1.size(), 4);
    // Heights are checked as multiples of one row and the left edge in widths of "M", so the
    // figures below read as rows and columns.
    const double rivi = 0.4166666666666667, m = Tallennin::Leveys(10, QStringLiteral("M"));
    EXPECT_EQ(s1[0].teksti, "Otsikko");
    EXPECT_DOUBLE_EQ(s1[0].x, 8 * m + 0.6);
    // The first character sets the row and is not printed, nor is the second: "1" means row 1 of
    // the page.
    EXPECT_DOUBLE_EQ(s1[0].y, rivi);
    EXPECT_EQ(s1[1].teksti, QString::fromUtf8("Lihava päälle"));  // on the same row
    EXPECT_DOUBLE_EQ(s1[1].y, rivi);
    // The "8" in second place makes the text bold; the "+" before it kept the row.
    EXPECT_TRUE(s1[1].kirjasin.lihava);
    // A blank moves one row down, from 1 to 2, and "-" three, from 2 to 5.
    EXPECT_DOUBLE_EQ(s1[2].y, 2 * rivi);
    EXPECT_DOUBLE_EQ(s1[3].y, 5 * rivi);
    EXPECT_EQ(sivut[1].tekstit.value(0).teksti, "toinen sivu");
    // "3" goes straight to row 20, wherever the previous text was. The EPLK line before it started
    // the page, while the one opening the file started none.
    EXPECT_DOUBLE_EQ(sivut[1].tekstit.value(0).y, 20 * rivi);
    // Mode 2: two pages at most.
    t.Tyhjenna();
    TulostaMaksutiedosto(tiedosto, 2);
    EXPECT_EQ(t.Sivut().size(), 2);
    AsetaTulostin(nullptr);
}

TEST(TitoVaihe, VaiheKertooMihinLukuJai)
{
    // Each file gets the reader to a different step. 261399 is no date, as there is no month 13,
    // and "x" is no amount.
    struct {
        QList<QByteArray> rivit;
        int vaihe;
    } tapaukset[] = {
        {{"T00 rikki"}, 10},
        {{T00(), Tietue("T10", {{31, "261399"}})}, 15},
        {{T00(), T10(1, 100), Tietue("T50", {{8, "260331"}, {23, "x"}})}, 21},
        {{T00(), T10(1, 100), Tietue("T11", {{7, "00"}, {9, "viesti"}})}, 24},
    };
    TitoValinnat v;
    v.pankkitili = TitoValinnat::Pankkitili::OtotPanot;
    for (const auto& t : tapaukset) {
        // Set back for each case, so a step left from the previous one cannot pass for this one's.
        int vaihe = 0;
        (void)LueTito(Tiedosto(t.rivit), QStringLiteral("s.nda"), v, {}, {}, {}, {}, &vaihe);
        EXPECT_EQ(vaihe, t.vaihe) << t.rivit.front().left(3).toStdString();
    }
}

TEST_F(TitoTiedostoIkkuna, KeskeytynytTuontiKertooVaiheen)
{
    // The account is the one in T00, written with a dash, and 1910 is an account the base fixture
    // has created. With the account known, the import gets as far as the transactions.
    TallennaTitoPankit(TitoPankitTiedosto(), {{QStringLiteral("123456-785"), QStringLiteral("1910")}});
    TallennaTitoSelitteet(TitoSelitteetTiedosto(), TitoOletusSelitteet());
    KirjoitaRivit(gTyoKansio + QStringLiteral("titoperu.oma"), {kp.yritysKansio(), QString(), QString()});
    // The second transaction's date is no date: the import stops there, nothing written.
    KirjoitaTavut(polku, Tiedosto({T00(), T10(1, 100), Tietue("T10", {{31, "261399"}, {89, Luku(5, 18)}})}));
    PulmaVahti vahti;
    SkriptatutVastaukset ui;
    // The answers and the window handler are set up before the command runs, because it opens the
    // file dialog and the options window within the one call.
    ui->ValitseAvattava(polku, QStringLiteral("Lue konekielinen tiliote"));
    Ikkunat ikkunat;
    ikkunat.Kun<frmTITOrajaus>([](frmTITOrajaus* w) { w->cmdOk->click(); });
    mnuTITOTOKP_Click();
    ASSERT_EQ(vahti.naytot.size(), 1);
    // The same step the reader itself gives for this date in the test above, now as the user sees
    // it in the report.
    EXPECT_EQ(vahti.naytot[0].vaihe, QStringLiteral("Vaihe: 15"));
    // The first transaction was in order, yet it is not in the journal either: the import is whole
    // or nothing.
    EXPECT_TRUE(Rivit().empty());
    EXPECT_EQ(LueTavut(polku).left(3), "T00");  // the file stays where it was
}

}  // namespace
