// The statement document: the template's tags filled, found across the
// spans the word processor splits them into, the package written whole.
#include "common/globals.h"
#include "documents/odt.h"
#include "platform/db/virhe.h"
#include "documents/tppohja.h"
#include "platform/system/tekstitiedosto.h"
#include "skripti.h"

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds small OpenDocument packages in a temporary directory, runs the template fill over them
// and reads the result back. Pohja joins kAlku, the given paragraphs and kLoppu into a package.
// Kappaleet opens a package and lets Nakyva flatten each paragraph, so most expectations compare
// visible text and not XML. Zip header bytes are checked separately at fixed offsets. A
// SkriptatutVastaukset object stands in for the message boxes while a fill runs, so it has to be
// created before the call. One test also sets the global gJuurenPolku.
const QString kAlku = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">"
    "<office:body><office:text>");
const QString kLoppu = QStringLiteral("</office:text></office:body></office:document-content>");

// The paragraphs go in as raw XML, so the caller must supply well-formed and escaped markup.
// content.xml is listed ahead of mimetype, which means a mimetype found first in a filled package
// owes nothing to the order given here.
void Pohja(const QString& polku, const QString& kappaleet)
{
    OdtPaketti p;
    p.osat.push_back({QStringLiteral("content.xml"), (kAlku + kappaleet + kLoppu).toUtf8()});
    p.osat.push_back({QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text"});
    KirjoitaOdt(polku, p);
}

// The paragraphs as a reader sees them: blanks, TABs and line breaks written out.
QString Nakyva(const QDomNode& n)
{
    QString t;
    for (QDomNode c = n.firstChild(); !c.isNull(); c = c.nextSibling()) {
        if (c.isText()) {
            t += c.toText().data();
        } else if (c.isElement()) {
            // Elements other than the three handled here, such as text:span, are entered
            // recursively. A paragraph split into spans therefore comes out as one joined string.
            const QDomElement e = c.toElement();
            // OpenDocument collapses a run of plain blanks into one, so longer runs are kept in
            // text:s elements. text:c="4" gives four blanks here, and a missing count gives one.
            if (e.localName() == QLatin1String("s")) t += QString(e.attributeNS(QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0"), QStringLiteral("c"),
                                            QStringLiteral("1")).toInt(), QLatin1Char(' '));
            else if (e.localName() == QLatin1String("tab")) t += QLatin1Char('\t');
            else if (e.localName() == QLatin1String("line-break")) t += QLatin1Char('\n');
            else t += Nakyva(c);
        }
    }
    return t;
}

// The package must contain content.xml, because the pointer from Osa is dereferenced directly.
QStringList Kappaleet(const QString& polku)
{
    OdtPaketti p = LueOdt(polku);
    QDomDocument d;
    // The second argument turns namespace processing on. Without it localName, attributeNS and
    // elementsByTagNameNS would find nothing, and each paragraph list would be empty.
    EXPECT_TRUE(d.setContent(*p.Osa(QStringLiteral("content.xml")), true));
    QStringList r;
    const QDomNodeList l = d.elementsByTagNameNS(QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0"),
                                                 QStringLiteral("p"));
    // The node list follows document order, so index i in a test is the i-th paragraph of the
    // template.
    for (int i = 0; i < l.size(); ++i) r << Nakyva(l.at(i));
    return r;
}

}  // namespace

TEST(TpPohja, TekstinJakoJaAllekirjoitukset)
{
    struct Tapaus {
        const char* teksti;
        const char* T;
        const char* B;
    };
    // The text is split only when the separator word occurs exactly once. With none, or with two,
    // both halves receive the whole text. The income statement lands in T and the balance sheet in
    // B whichever comes first, and the line separator before the word stays with the half it
    // ended.
    const Tapaus tapaukset[] = {
        {"ei merkkiä", "ei merkkiä", "ei merkkiä"},
        {"TULOS\x0bsivunvaihtoTASE", "TULOS\x0b", "TASE"},
        {"TASE\x0bsivunvaihtoTULOSLASKELMA", "TULOSLASKELMA", "TASE\x0b"},
        {"A sivunvaihto B sivunvaihto C", "A sivunvaihto B sivunvaihto C", "A sivunvaihto B sivunvaihto C"},
    };
    for (const Tapaus& t : tapaukset) {
        const auto [T, B] = JaaTpTeksti(QString::fromUtf8(t.teksti));
        EXPECT_EQ(T.toStdString(), t.T);
        EXPECT_EQ(B.toStdString(), t.B);
    }
    const QString viiva(37, QLatin1Char('_'));
    // Character 11 separates lines inside the signature block.
    const QString lb(1, QChar(11));
    // Three signatories: one and two side by side, three alone; an empty
    // name with a position still takes its place.
    const QString s = Allekirjoitukset({QStringLiteral("Anna"), QStringLiteral("Bert"), QString(), QString()},
                                       {QStringLiteral("hall. pj"), QString(), QStringLiteral("toimitusjohtaja")});
    // Anna and Bert share a row: two rules, two names, then two positions, each pair joined by a
    // TAB. Bert has no position, but the TAB after "hall. pj" stays. Six separators follow. The
    // third signatory has a rule, an empty name line and a position, with no TAB since nobody
    // stands beside it. The fourth has neither name nor position and adds nothing.
    EXPECT_EQ(s, viiva + QStringLiteral("\t") + viiva + lb + QStringLiteral("Anna\tBert") + lb +
                     QStringLiteral("hall. pj\t") + QString(6, QChar(11)) + viiva + lb + lb +
                     QStringLiteral("toimitusjohtaja") + QString(6, QChar(11)));
}

TEST(TpPohja, TagitTaytetaan)
{
    QTemporaryDir d;
    const QString pohja = d.filePath(QStringLiteral("pohja.odt"));
    // {{Tilikausi}} occurs twice in one paragraph, the first time cut by a span in the middle of
    // its name. Both must be replaced, and the text around them must stay.
    Pohja(pohja, QStringLiteral("<text:p>{{tase}}</text:p><text:p>{{tase}}</text:p>"
                                "<text:p>Kausi {{Tili<text:span>kau</text:span>si}} ja {{Tilikausi}}</text:p>"
                                "<text:p>{{PaikkaJaAika}}</text:p><text:p>{{tuloslaskelma}}</text:p>"
                                "<text:p>{{Nimi}}</text:p><text:p>ei tageja</text:p>"));
    const QString teksti = d.filePath(QStringLiteral("tp.tmp"));
    // The separator line sits between two CRLF pairs. The first half keeps the break before it,
    // and the second half starts with the break after it, hence the expected "\nTASE\n".
    KirjoitaTeksti(teksti, QStringLiteral("TULOSLASKELMA\r\nLiikevaihto     100,00\r\nsivunvaihto\r\nTASE\r\n"));
    QMap<QString, QString> k;
    k[QStringLiteral("txtTilikausi")] = QStringLiteral("1.1.2026-31.12.2026");
    // This value holds a tag itself. It is resolved only if {{Kotipaikka}} is replaced after the
    // value has been put in, which gives "Helsinki" from txtTieto(4).
    k[QStringLiteral("txtAllekirjoitusPaikkaJaAika")] = QStringLiteral("{{Kotipaikka}}  ___.___.________");
    k[QStringLiteral("txtTieto(4)")] = QStringLiteral("Helsinki");
    // The markup characters have to be escaped to survive as text. Character 7 is not allowed in
    // XML 1.0, so it must be dropped or the result would not parse.
    k[QStringLiteral("txtTieto(0)")] = QStringLiteral("<b>&\"x\"") + QChar(7);
    const QString kohde = d.filePath(QStringLiteral("tilinpäätös.odt"));
    SkriptatutVastaukset s;
    ASSERT_TRUE(TaytaTpPohja(teksti, pohja, kohde, k));
    const QStringList p = Kappaleet(kohde);
    // Seven paragraphs went in and seven come out: a block of several lines fills its paragraph
    // with line breaks and does not create new paragraphs.
    ASSERT_EQ(p.size(), 7);
    EXPECT_EQ(p[0].toStdString(), "\nTASE\n");
    EXPECT_EQ(p[1].toStdString(), "{{tase}}");  // the block goes to its first place only
    EXPECT_EQ(p[2].toStdString(), "Kausi 1.1.2026-31.12.2026 ja 1.1.2026-31.12.2026");
    EXPECT_EQ(p[3].toStdString(), "Helsinki  ___.___.________");
    EXPECT_EQ(p[4].toStdString(), "TULOSLASKELMA\nLiikevaihto     100,00\n");
    EXPECT_EQ(p[5].toStdString(), "<b>&\"x\"");
    EXPECT_EQ(p[6].toStdString(), "ei tageja");
    // The template is left as it was; the package starts with its stored mimetype.
    EXPECT_TRUE(Kappaleet(pohja)[0] == QStringLiteral("{{tase}}"));
    const QByteArray zip = LueTavut(kohde);
    // The fixed part of a zip local header is 30 bytes, so the first entry's name starts there.
    // Byte 8 is the low byte of the compression method.
    EXPECT_EQ(zip.mid(30, 8), QByteArray("mimetype"));
    EXPECT_EQ(zip.at(8), 0);  // stored, not compressed
}

TEST(TpPohja, VirheetEivatJataKohdetta)
{
    QTemporaryDir d;
    const QString teksti = d.filePath(QStringLiteral("tp.tmp"));
    const QString kohde = d.filePath(QStringLiteral("x.odt"));
    {
        // Neither the statement text nor the template exists yet, so the fill has to give up with
        // the not-found message.
        SkriptatutVastaukset s;
        s->Vastaa(vbOK, QStringLiteral("Tiedostoa ei löydy: "));
        EXPECT_FALSE(TaytaTpPohja(teksti, d.filePath(QStringLiteral("p.odt")), kohde, {}));
    }
    // The text file now exists and the template is plain text under an .odt name, so this time the
    // failure comes from handling the package.
    KirjoitaTeksti(teksti, QStringLiteral("x"));
    const QString eiPaketti = d.filePath(QStringLiteral("p.odt"));
    KirjoitaTeksti(eiPaketti, QStringLiteral("tavallinen teksti"));
    {
        SkriptatutVastaukset s;
        s->Vastaa(vbOK, QStringLiteral("Virhe käsiteltäessä asiakirjaa: "));
        EXPECT_FALSE(TaytaTpPohja(teksti, eiPaketti, kohde, {}));
    }
    // Checked after both failures: neither may leave even a partial target behind.
    EXPECT_FALSE(QFile::exists(kohde));
}

TEST(TpPohja, OletuspohjatKopioidaanKerran)
{
    QTemporaryDir d;
    // The trailing slash is needed because file names are appended to this path directly.
    gJuurenPolku = d.path() + QLatin1Char('/');
    KirjoitaTavut(gJuurenPolku + QStringLiteral("tppohmu.oma"), "uusi muuttujat");
    KirjoitaTavut(gJuurenPolku + QStringLiteral("tppohtm.oma"), "uusi oma");
    // This target exists beforehand with the user's own content, while a source for it,
    // tppohtm.oma, is also present. The copy must leave it alone.
    KirjoitaTavut(gJuurenPolku + QStringLiteral("tilinpäätöspohja-tamlor.odt"), "käyttäjän muokkaama");
    pullautatilinppohjat();
    EXPECT_EQ(LueTavut(gJuurenPolku + QStringLiteral("tilinpäätöspohja-muuttujat.odt")), QByteArray("uusi muuttujat"));
    EXPECT_EQ(LueTavut(gJuurenPolku + QStringLiteral("tilinpäätöspohja-tamlor.odt")), QByteArray("käyttäjän muokkaama"));
    // No source was laid out for this template, so it is passed over without creating an empty
    // file.
    EXPECT_FALSE(QFile::exists(gJuurenPolku + QStringLiteral("tilinpäätöspohja-vain-tase-ja-tuloslaskelma.odt")));
}

// The shipped templates as the build packs them: each a package that opens,
// "mimetype" first and stored; the variables one names every tag the fill
// replaces; the program's own template filled leaves no tag behind.
TEST(TpPohja, ToimitetutPohjat)
{
    const QString kansio = QStringLiteral(TAMLOR_RAKENNUS_DATA);
    for (const char* nimi : {"tppohmu.oma", "tppohtt.oma", "tppohtm.oma", "tppohtmp.oma"}) {
        SCOPED_TRACE(nimi);
        // The type check at fixed offsets: name at 30, stored, no extra
        // field and no trailing sizes, the type itself at 38.
        const QByteArray zip = LueTavut(kansio + QLatin1String(nimi));
        EXPECT_EQ(zip.mid(30, 8), QByteArray("mimetype"));
        EXPECT_EQ(zip.at(8), 0);
        // Bytes 28 and 29 hold the extra field's length. It must be zero for the data to start at
        // 30 + 8 = 38.
        EXPECT_EQ(zip.mid(28, 2), QByteArray(2, '\0'));
        // Bit 3 of the flags would mean that the sizes follow the data and are not in the header.
        EXPECT_EQ(zip.at(6) & 0x08, 0);
        EXPECT_EQ(zip.mid(38, 39), QByteArray("application/vnd.oasis.opendocument.text"));
        OdtPaketti p = LueOdt(kansio + QLatin1String(nimi));
        for (const char* osa : {"content.xml", "styles.xml", "meta.xml", "META-INF/manifest.xml"}) {
            QDomDocument d;
            // A fatal check, since the next line dereferences the pointer.
            ASSERT_NE(p.Osa(QLatin1String(osa)), nullptr) << osa;
            EXPECT_TRUE(d.setContent(*p.Osa(QLatin1String(osa)), true)) << osa;
        }
        EXPECT_EQ(*p.Osa(QStringLiteral("mimetype")), QByteArray("application/vnd.oasis.opendocument.text"));
    }
    const QString muuttujat = Kappaleet(kansio + QStringLiteral("tppohmu.oma")).join(QLatin1Char('\n'));
    // Called with no values, because only the tag names of the replacement list matter here.
    for (const TpKorvaus& k : TpKorvaukset({}, QString())) EXPECT_TRUE(muuttujat.contains(k.tagi)) << k.tagi.toStdString();

    QTemporaryDir d;
    const QString teksti = d.filePath(QStringLiteral("tp.tmp"));
    KirjoitaTeksti(teksti, QStringLiteral("TULOSLASKELMA\r\nLiikevaihto          1 000,00\r\nsivunvaihto\r\n"
                                          "TASE\r\nVastaavaa            2 000,00\r\n"));
    QMap<QString, QString> k;
    k[QStringLiteral("txtTilikausi")] = QStringLiteral("1.1.2026 - 31.12.2026");
    k[QStringLiteral("txtAllekirjoitusPaikkaJaAika")] = QStringLiteral("{{Kotipaikka}}  ___.___.________");
    k[QStringLiteral("txtAllekirjoittaja(0)")] = QStringLiteral("Anna Aho");
    k[QStringLiteral("txtAllekirjoittajanAsema(0)")] = QStringLiteral("Toimitusjohtaja");
    k[QStringLiteral("txtTieto(0)")] = QStringLiteral("Esimerkki Oy");
    k[QStringLiteral("txtTieto(4)")] = QStringLiteral("Espoo");
    const QString kohde = d.filePath(QStringLiteral("tilinpäätös.odt"));
    SkriptatutVastaukset s;
    ASSERT_TRUE(TaytaTpPohja(teksti, kansio + QStringLiteral("tppohtm.oma"), kohde, k));
    OdtPaketti tulos = LueOdt(kohde);
    EXPECT_FALSE(tulos.Osa(QStringLiteral("content.xml"))->contains("{{"));
    // In the XML a literal "<<" is stored escaped, so the search is for the escaped form.
    EXPECT_FALSE(tulos.Osa(QStringLiteral("content.xml"))->contains("&lt;&lt;"));
    EXPECT_EQ(LueTavut(kohde).mid(30, 8), QByteArray("mimetype"));
    const QStringList p = Kappaleet(kohde);
    // contains on a string list compares whole paragraphs, so the run of blanks that aligns the
    // amount must come through at full length.
    EXPECT_TRUE(p.contains(QStringLiteral("\nLiikevaihto          1 000,00\n").prepend(QStringLiteral("TULOSLASKELMA"))));
    EXPECT_TRUE(p.contains(QStringLiteral("Espoo  ___.___.________")));
    EXPECT_TRUE(p.contains(QStringLiteral("Esimerkki Oy")));
    // filter matches substrings, which lets the signature rule stand before the name in the same
    // paragraph. Name and position must be on successive lines, in exactly one paragraph.
    EXPECT_TRUE(p.filter(QStringLiteral("Anna Aho\nToimitusjohtaja")).size() == 1);
}

TEST(TpPohja, LiianSuuriSisaltoHylataanTiedostoNimeten)
{
    QTemporaryDir d;
    const QString pohja = d.filePath(QStringLiteral("iso.odt"));
    // Compresses to a few kilobytes and unpacks to two megabytes.
    Pohja(pohja, QStringLiteral("<text:p>") + QString(2 << 20, QLatin1Char('x')) + QStringLiteral("</text:p>"));
    EXPECT_NO_THROW(LueOdt(pohja));
    // Returns the error text, or an empty string when nothing was thrown, so the contains checks
    // below also fail if the read succeeds.
    const auto viesti = [&](const QString& polku, qint64 raja) {
        try {
            LueOdt(polku, raja);
        } catch (const Virhe& v) {
            return v.viesti;
        }
        return QString();
    };
    // The limit of 1 048 576 bytes is half the size of the paragraph, and the message must name
    // both the package and the entry.
    const QString v = viesti(pohja, 1 << 20);
    EXPECT_TRUE(v.contains(pohja) && v.contains(QStringLiteral("content.xml"))) << v.toStdString();

    // An entry that unpacks past the size its package states is stopped.
    QFile f(pohja);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray z = f.readAll();
    f.close();
    int muutettu = 0;
    // The unpacked size is stored twice: at offset 22 of the local header and at 24 of the central
    // directory record. Both are changed, so the two still agree with each other.
    for (const auto& [tunnus, kohta] : {std::pair{QByteArray("PK\x03\x04", 4), 22}, std::pair{QByteArray("PK\x01\x02", 4), 24}})
        for (qsizetype i = z.indexOf(tunnus); i >= 0; i = z.indexOf(tunnus, i + 4)) {
            // The third signature byte tells the headers apart. The name starts at 30 in a local
            // header and at 46 in a central record.
            const int nimi = tunnus[2] == 3 ? 30 : 46;
            // The name length lies four bytes after the size in both headers, low byte first. The
            // uchar casts stop a signed char from spreading its sign into the result.
            const int pituus = uchar(z[i + kohta + 4]) | uchar(z[i + kohta + 5]) << 8;
            if (z.mid(i + nimi, pituus) != "content.xml") continue;
            // Writes 100 as a four-byte little-endian number: 100, 0, 0, 0.
            for (int b = 0; b < 4; ++b) z[i + kohta + b] = char(b == 0 ? 100 : 0);
            ++muutettu;
        }
    // One local and one central header must have been changed, otherwise the read below would
    // prove nothing.
    ASSERT_EQ(muutettu, 2);
    const QString valehtelee = d.filePath(QStringLiteral("valehtelee.odt"));
    QFile g(valehtelee);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(z);
    g.close();
    const QString w = viesti(valehtelee, kOdtOsanRaja);
    EXPECT_TRUE(w.contains(QStringLiteral("content.xml"))) << w.toStdString();
}
