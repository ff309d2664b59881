// Recordsets into TAB, CSV and fixed-width files, byte for byte.
#include "common/globals.h"
#include "output/rstiedostot.h"
#include "platform/system/tekstitiedosto.h"
#include "tulostusapu.h"

#include <QDesktopServices>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Catches the files handed to the desktop's programs.
class Avaukset : public QObject {
    Q_OBJECT
public:
    // Qt finds the slot by this name at run time, so renaming avaa or moving it out of the slots
    // breaks the catch without a compile error.
    Avaukset() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "avaa"); }
    // The handler is registered for the whole process and must go before the object it points to
    // does.
    ~Avaukset() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList polut;
public slots:
    void avaa(const QUrl& url) { polut << url.toLocalFile(); }
};

// Creates table t and inserts the rows through bound parameters, so quotes and line breaks in the
// values need no escaping. Each row must give its values in the order of kentat, with QVariant()
// for Null. Fields Nimi and Summa make "INSERT INTO t (Nimi,Summa) VALUES (?,?)".
void Taulu(Tietokanta& db, const std::vector<Kentta>& kentat, const std::vector<QVariantList>& rivit)
{
    db.LuoTaulu(QStringLiteral("t"), kentat, true);
    QStringList nimet, paikat;
    for (const Kentta& k : kentat) {
        nimet << k.nimi;
        paikat << QStringLiteral("?");
    }
    for (const QVariantList& r : rivit)
        db.Suorita(QStringLiteral("INSERT INTO t (%1) VALUES (%2)").arg(nimet.join(','), paikat.join(',')), r);
}

std::string Tavut(const QString& polku)
{
    return LueTavut(polku).toStdString();
}

}  // namespace

TEST(RsTiedostot, CsvLainauksetJaErottimet)
{
    Tulostustesti testi;
    Taulu(testi.db(), {{QStringLiteral("Nimi"), Kenttatyyppi::Teksti, 40}, {QStringLiteral("Summa"), Kenttatyyppi::Double, 0}},
          {{QStringLiteral("Sanoi \"hei\""), 1.5}, {QStringLiteral("x;y"), QVariant()}, {QStringLiteral("rivi1\nrivi2 ä"), 2.0}});
    Tietue rs(testi.db(), QStringLiteral("t"));
    const QString polku = testi.yritysKansio() + QStringLiteral("vienti.csv");
    {
        SkriptatutVastaukset ui;
        ui->ValitseTallennettava(polku, QStringLiteral("Tallennetaan csv siirtotiedostoksi"));
        se_RsLevylleCsv(rs);
    }
    // Every field, the last one too, ends in a semicolon. Quotes inside a text are doubled, Null
    // becomes an empty quoted field, and a bare line feed becomes CR LF. The ä is the single byte
    // E4, not UTF-8, and 2.0 loses its decimals while 1.5 gets a decimal comma.
    EXPECT_EQ(Tavut(polku), "\"Nimi\";\"Summa\";\r\n"
                            "\"Sanoi \"\"hei\"\"\";\"1,5\";\r\n"
                            "\"x;y\";\"\";\r\n"
                            "\"rivi1\r\nrivi2 \xE4\";\"2\";\r\n");
    // A cancel writes nothing and says nothing; an empty recordset is told.
    KirjoitaTavut(polku, "vanha");
    {
        SkriptatutVastaukset ui;
        // An empty path plays the part of a cancelled file dialog.
        ui->ValitseTallennettava(QString());
        se_RsLevylleCsv(rs);
    }
    EXPECT_EQ(Tavut(polku), "vanha");
    testi.db().Suorita(QStringLiteral("DELETE FROM t"));
    // Opened only after the delete, so it starts with no rows.
    Tietue tyhja(testi.db(), QStringLiteral("t"));
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("Ei tallennettavia rivejä."));
    se_RsLevylleCsv(tyhja);
}

TEST(RsTiedostot, TabTiedostoAvataan)
{
    Tulostustesti testi;
    Taulu(testi.db(), {{QStringLiteral("Tili"), Kenttatyyppi::Teksti, 40}, {QStringLiteral("Saldo"), Kenttatyyppi::Double, 0}},
          {{QStringLiteral("1910\tPankki\r\nkassa"), -12.5}, {QVariant(), 3.0}});
    Tietue rs(testi.db(), QStringLiteral("t"));
    const QString polku = testi.yritysKansio() + QStringLiteral("sqltulos.xls");
    // Must exist before the first export, or the file would go to a real desktop program.
    Avaukset avaukset;
    // The SQL window: three empty titles and the field names, to the spreadsheet.
    se_RsRuudulleMuistioonTab(rs, polku, QString(), QString(), QString(),
                              QStringList{QStringLiteral("Tili"), QStringLiteral("Saldo")}, QStringLiteral("EXCEL"));
    // Each empty title still takes a line, and one blank line follows the titles: 3 + 1 line ends.
    // Inside a value the tab, CR and LF turn into one space each, so "Pankki\r\nkassa" gets two
    // spaces and the row keeps its columns.
    EXPECT_EQ(Tavut(polku), "\r\n\r\n\r\n\r\n"
                            "Tili\tSaldo\t\r\n"
                            "1910 Pankki  kassa\t-12,5\t\r\n"
                            "\t3\t\r\n");
    // One title and the text viewer in any case.
    se_RsRuudulleMuistioonTab(rs, polku, QStringLiteral("ALV-tilit"), std::nullopt, std::nullopt, std::nullopt,
                              QStringLiteral("notepad"));
    // A nullopt title leaves out its line altogether, unlike an empty one, and nullopt field names
    // leave out the heading row.
    EXPECT_EQ(Tavut(polku), "ALV-tilit\r\n\r\n1910 Pankki  kassa\t-12,5\t\r\n\t3\t\r\n");
    // Both calls hand over the same path, whichever program name was given.
    EXPECT_EQ(avaukset.polut, (QStringList{polku, polku}));
}

TEST(RsTiedostot, TasavalinenTaulukko)
{
    Tulostustesti testi;
    Taulu(testi.db(),
          {{QStringLiteral("Selite"), Kenttatyyppi::Teksti, 40}, {QStringLiteral("Summa"), Kenttatyyppi::Double, 0},
           {QStringLiteral("Nro"), Kenttatyyppi::Long, 0}},
          {{QStringLiteral("Kuusitoista merk"), 1234567890123.5, 7}, {QStringLiteral("Lyhyt"), -2.0, QVariant()}});
    Tietue rs(testi.db(), QStringLiteral("t"));
    const QString polku = testi.yritysKansio() + QStringLiteral("tasa.txt");
    {
        Tekstikirjoittaja f(polku);
        se_RsLevylleTasa(rs, f);
        // Without this call the lines would not end up in the file that is read below.
        f.Valmis();
    }
    // Three columns of 15 characters, each followed by a space: 3 * 16 = 48.
    const QString viiva(48, QLatin1Char('-'));
    // Texts go to the left, headings and figures to the right, and Null is left blank.
    // 1234567890123,50 has 16 characters, so ">" and its last 14 are kept. The last line sums only
    // the Double column: 1234567890123.5 - 2.0 = 1234567890121.5, cut the same way. The Long
    // column gets no sum.
    const QStringList odotettu = {
        viiva,
        QStringLiteral("         Selite           Summa             Nro "),
        viiva,
        // A text keeps its first 15 characters; a 16-character figure gets the overflow mark.
        QStringLiteral("Kuusitoista mer >34567890123,50               7 "),
        QStringLiteral("Lyhyt                     -2,00                 "),
        viiva,
        QStringLiteral("                >34567890121,50                 "),
    };
    EXPECT_EQ(LueRivit(polku), odotettu);
}

// A write that does not finish leaves the old file whole.
TEST(RsTiedostot, KeskenjaanytKirjoitusEiKorvaa)
{
    Tulostustesti testi;
    const QString polku = testi.yritysKansio() + QStringLiteral("vanha.txt");
    KirjoitaTavut(polku, "vanha sisältö\r\n");
    {
        Tekstikirjoittaja f(polku);
        for (int i = 0; i < 5000; ++i)
            f.Rivi(QStringLiteral("uusi rivi %1").arg(i));
        // a failure here: the writer is dropped without Valmis()
    }
    EXPECT_EQ(Tavut(polku), "vanha sisältö\r\n");
    // A missing folder already fails in the constructor, before any line is written.
    EXPECT_THROW(Tekstikirjoittaja(testi.yritysKansio() + QStringLiteral("puuttuu/x.txt")), Virhe);
}

TEST(RsTiedostot, PalatJaKenttanimet)
{
    Tulostustesti testi;
    std::vector<Kentta> kentat;
    QVariantList rivi;
    // The export below picks fields up to number 24, so 25 are needed. Name and value carry the
    // same number, which shows a heading paired with the wrong column.
    for (int i = 0; i < 25; ++i) {
        kentat.push_back({QStringLiteral("K%1").arg(i), Kenttatyyppi::Teksti, 10});
        rivi << QStringLiteral("a%1").arg(i);
    }
    Taulu(testi.db(), kentat, {rivi});
    Tietue rs(testi.db(), QStringLiteral("t"));
    EXPECT_TRUE(fe_RsKenttanimet(rs).startsWith(QStringLiteral("K0;K1;K2;")));
    EXPECT_TRUE(fe_RsKenttanimet(rs).endsWith(QStringLiteral(";K24")));
    const QString polku = testi.yritysKansio() + QStringLiteral("pala.csv");
    for (int kieli : {0, 1}) {
        // The export chooses its fields by this global, so it is set before the call.
        gRaporttiKieli = kieli;
        Tekstikirjoittaja f(polku);
        se_RsLevylleCsvPatkaSuppea(rs, f);
        f.Valmis();
        // Only the middle field depends on the setting: 5 for 0, 6 for 1. The headings are
        // unquoted here, unlike those of se_RsLevylleCsv.
        EXPECT_EQ(Tavut(polku), kieli == 0 ? "K2;K5;K24;\r\n\"a2\";\"a5\";\"a24\";\r\n"
                                           : "K2;K6;K24;\r\n\"a2\";\"a6\";\"a24\";\r\n");
    }
}

#include "test_rstiedostot.moc"
