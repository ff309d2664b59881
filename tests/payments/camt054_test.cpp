// The notification reader: credited, booked reference payments into Saapuneet.
#include "common/globals.h"
#include "common/pulma.h"
#include "payments/sepa/camt054.h"
#include "platform/db/tietue.h"
#include "tiedostoapu.h"
#include "platform/system/tyotiedostot.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

class Camt054 : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kansio.isValid());
        gJuurenPolku = kansio.path() + QStringLiteral("/");
        // The files read lie at the top of the data root, which only the
        // main user opens.
        gPaakayttaja = true;
    }
    QString polku(const QString& nimi) const { return kansio.filePath(nimi); }
    QTemporaryDir kansio;
};

QString Fixture(const char* nimi)
{
    return QString::fromUtf8(Lue(QStringLiteral("camt054/") + QLatin1String(nimi)));
}

// Every row as "field|field|…", the amount in cents.
QStringList Rivit(Tietue& rs)
{
    QStringList tulos;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        QStringList kentat;
        for (int i = 0; i < rs.KenttienMaara(); ++i) {
            if (rs.KentanNimi(i) == QLatin1String("Summa"))
                kentat << QString::number(qRound64(rs.Arvo(i).toDouble() * 100));
            else
                kentat << rs.Arvo(i).toString();
        }
        tulos << kentat.join(QLatin1Char('|'));
    }
    return tulos;
}

// The readings' work files of the kind left in the folder.
QStringList Tyotiedostot(const QString& kansio, const QString& laji)
{
    QStringList l;
    for (const QString& n : QDir(kansio).entryList(QDir::Files | QDir::Hidden))
        if (TyotiedostonLaji(n) == laji) l << n;
    return l;
}

const QStringList kOdotetut = {
    QStringLiteral("2025-03-03|2025-03-04|Matti Meikäläinen|12345|10050"),
    QStringLiteral("2025-03-03|2025-03-04|Oy Yritys & Co Ab|RF18539007547034|2000"),
    QStringLiteral("2025-03-05|2025-03-05||13|3025"),
};

// One notification in every layout a bank may send: the selection and the
// values do not depend on line breaks, indentation or quoting.
TEST_F(Camt054, SamatRivitJokaAsettelulla)
{
    const QString perus = Fixture("ilmoitus.xml");
    ASSERT_FALSE(perus.isEmpty());
    struct Tapaus {
        const char* nimi;
        std::function<QString(QString)> muunna;
    };
    const std::vector<Tapaus> tapaukset = {
        {"neljä välilyöntiä", [](QString t) { return t; }},
        {"sarkaimet ja CR LF",
         [](QString t) { return t.replace(QStringLiteral("    "), QStringLiteral("\t")).replace(QStringLiteral("\n"), QStringLiteral("\r\n")); }},
        {"yhdellä rivillä", [](QString t) { return t.replace(QRegularExpression(QStringLiteral(">\\s+<")), QStringLiteral("><")); }},
        {"kaksi välilyöntiä, heittomerkit",
         [](QString t) {
             return t.replace(QStringLiteral("    "), QStringLiteral("  "))
                 .replace(QStringLiteral("Ccy=\"EUR\""), QStringLiteral("Ccy='EUR'"))
                 .replace(QStringLiteral("Ccy=\"USD\""), QStringLiteral("Ccy='USD'"));
         }},
        {"versio 1",
         [](QString t) {
             return t.replace(QStringLiteral("camt.054.001.02"), QStringLiteral("camt.054.001.01"))
                 .replace(QStringLiteral("BkToCstmrDbtCdtNtfctn>"), QStringLiteral("BkToCstmrDbtCdtNtfctnV01>"));
         }},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString p = polku(QStringLiteral("ilmoitus.xml"));
        Kirjoita(p, t.muunna(perus).toUtf8());
        auto m = SEPA_ISOsaapuvatToRs(p);
        ASSERT_TRUE(m);
        EXPECT_EQ(Rivit(*m->rs), kOdotetut);
    }
    // A second reading builds the table anew: the same rows, not twice as many.
    auto m = SEPA_ISOsaapuvatToRs(polku(QStringLiteral("ilmoitus.xml")));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->rs->RecordCount(), 3);
    EXPECT_EQ(Tyotiedostot(QFileInfo(m->tiedosto.Polku()).absolutePath(), QStringLiteral("~isosaap.tmp")),
              QStringList{QFileInfo(m->tiedosto.Polku()).fileName()});
}

// Each notification's rows carry its own account; the newer versions nest the
// status in Cd and the payer's name in Pty; the same bank reference under
// another account is another entry.
TEST_F(Camt054, TilinIbanJokaRivilla)
{
    auto m = SEPA_ISOsaapuvatToRsIBAN(QStringLiteral("camt054/kaksitilia.xml"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->rs->KentanNimi(0), QStringLiteral("IBAN"));
    EXPECT_EQ(Rivit(*m->rs), (QStringList{
                                 QStringLiteral("FI2112345600000785|2025-06-02|2025-06-02|Ensimmäinen|12344|1000"),
                                 QStringLiteral("FI3715903000000776|2025-06-03|2025-06-03|Toinen|13|1"),
                             }));
    auto ilman = SEPA_ISOsaapuvatToRs(QStringLiteral("camt054/kaksitilia.xml"));
    ASSERT_TRUE(ilman);
    EXPECT_EQ(ilman->rs->KentanNimi(0), QString::fromUtf8("Kirjauspäivä"));
    EXPECT_EQ(ilman->rs->RecordCount(), 2);
}

// A file that cannot be read whole is refused by both readers: the logged
// text names the file, the element and the line, and no rows are left (not
// even those of an earlier reading).
TEST_F(Camt054, VirheellinenTiedostoHylataan)
{
    const QString perus = Fixture("ilmoitus.xml");
    struct Tapaus {
        const char* nimi;
        QByteArray sisalto;
        QString elementti;
        QString rivi;
    };
    const std::vector<Tapaus> tapaukset = {
        {"sulkematon", "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.054.001.02\">\n<BkToCstmrDbtCdtNtfctn>\n"
                       "<Ntfctn>\n<Ntry>\n<CdtDbtInd>CRDT\n</Ntry>\n",
         QStringLiteral("Ntfctn/Ntry/CdtDbtInd"), QStringLiteral("rivi 6")},
        {"tyhjä", QByteArray(), QStringLiteral("elementti -"), QStringLiteral("rivi ")},
        {"summa pilkulla", perus.toUtf8().replace(">100.50<", ">100,50<"),
         QStringLiteral("Ntfctn/Ntry/NtryDtls/TxDtls/AmtDtls/TxAmt/Amt"), QStringLiteral("rivi 32")},
        // Past what is kept exactly to the cent: refused, not rounded.
        {"19 numeron summa", perus.toUtf8().replace(">100.50<", ">1234567890123456789.50<"),
         QStringLiteral("Ntfctn/Ntry/NtryDtls/TxDtls/AmtDtls/TxAmt/Amt"), QStringLiteral("rivi 32")},
        {"18 numeron summa", perus.toUtf8().replace(">100.50<", ">999999999999999999<"),
         QStringLiteral("Ntfctn/Ntry/NtryDtls/TxDtls/AmtDtls/TxAmt/Amt"), QStringLiteral("rivi 32")},
        {"maksusanoma", "<?xml version=\"1.0\"?>\n<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.001.001.02\">"
                        "<pain.001.001.02/></Document>",
         QStringLiteral("elementti Document"), QStringLiteral("rivi 2")},
    };
    const QString p = polku(QStringLiteral("huono.xml"));
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Kirjoita(polku(QStringLiteral("hyva.xml")), perus.toUtf8());
        ASSERT_TRUE(SEPA_ISOsaapuvatToRs(polku(QStringLiteral("hyva.xml"))));
        ASSERT_TRUE(SEPA_ISOsaapuvatToRsIBAN(polku(QStringLiteral("hyva.xml"))));
        Kirjoita(p, t.sisalto);
        using Lukija = std::unique_ptr<SaapuneetMaksut> (*)(const QString&);
        for (auto [lukija, tyotiedosto] : {std::pair<Lukija, const char*>{SEPA_ISOsaapuvatToRs, "~isosaap.tmp"},
                                           std::pair<Lukija, const char*>{SEPA_ISOsaapuvatToRsIBAN, "~isoiban.tmp"}}) {
            EXPECT_FALSE(lukija(p));
            const QString viesti = KasiteltavaVirhe().viesti;
            EXPECT_TRUE(viesti.contains(p)) << viesti.toStdString();
            EXPECT_TRUE(viesti.contains(t.elementti)) << viesti.toStdString();
            EXPECT_TRUE(viesti.contains(t.rivi)) << viesti.toStdString();
            EXPECT_EQ(Tyotiedostot(kansio.path(), QLatin1String(tyotiedosto)),
                      QStringList());
        }
    }
    EXPECT_FALSE(SEPA_ISOsaapuvatToRs(polku(QStringLiteral("puuttuu.xml"))));
}

// A byte-order mark before the declaration and a name in UTF-8 read as
// written; the largest amount kept to the cent passes.
TEST_F(Camt054, TavujarjestysmerkkiJaUtf8)
{
    const QByteArray perus = Fixture("ilmoitus.xml").toUtf8().replace(">100.50<", ">9999999999999.99<");
    ASSERT_TRUE(perus.contains(QStringLiteral("Matti Meikäläinen").toUtf8()));
    Kirjoita(polku(QStringLiteral("bom.xml")), "\xEF\xBB\xBF" + perus);
    auto m = SEPA_ISOsaapuvatToRs(polku(QStringLiteral("bom.xml")));
    ASSERT_TRUE(m);
    const QStringList r = Rivit(*m->rs);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_TRUE(r.join(QLatin1Char('\n')).contains(QStringLiteral("Matti Meikäläinen"))) << r.join('\n').toStdString();
    EXPECT_TRUE(r.join(QLatin1Char('\n')).contains(QStringLiteral("|999999999999999"))) << r.join('\n').toStdString();
}

// An external entity in a notification is never read in.
TEST_F(Camt054, UlkoinenEntiteettiEiLueTiedostoa)
{
    Kirjoita(polku(QStringLiteral("salainen.txt")), "SALAISUUS");
    QString t = Fixture("ilmoitus.xml");
    t.replace(QStringLiteral("<Document "),
              QStringLiteral("<!DOCTYPE Document [<!ENTITY x SYSTEM \"file://%1\">]>\n<Document ")
                  .arg(polku(QStringLiteral("salainen.txt"))));
    t.replace(QStringLiteral("Matti Meikäläinen"), QStringLiteral("&x;"));
    Kirjoita(polku(QStringLiteral("x.xml")), t.toUtf8());
    auto m = SEPA_ISOsaapuvatToRs(polku(QStringLiteral("x.xml")));
    ASSERT_TRUE(m);
    EXPECT_EQ(Rivit(*m->rs).value(0), QStringLiteral("2025-03-03|2025-03-04||12345|10050"));
}

// The fixtures are well-formed XML by another parser's judgement too.
TEST(Camt054Kiinnikkeet, XmllintHyvaksyy)
{
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"),
                                        QStringLiteral("camt054/ilmoitus.xml"), QStringLiteral("camt054/kaksitilia.xml")});
    ASSERT_TRUE(p.waitForFinished());
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

TEST_F(Camt054, TiedonArvo)
{
    const std::vector<std::pair<QString, QString>> tapaukset = {
        {QStringLiteral("<Nm>Oy Ab</Nm>"), QStringLiteral("Oy Ab")},
        {QStringLiteral("<Amt Ccy=\"EUR\">12.50</Amt>"), QStringLiteral("12.50")},
        {QStringLiteral("<Nm>M\u00c3\u00a4kinen</Nm>"), QStringLiteral("M\u00e4kinen")},  // UTF-8 read as 8-bit
        {QStringLiteral("<Nm>ei loppua"), QString()},
        {QStringLiteral("ei kulmaa"), QString()},
    };
    for (const auto& [rivi, arvo] : tapaukset)
        EXPECT_EQ(finv_TiedonArvo(rivi, QStringLiteral("Muu")), arvo) << rivi.toStdString();
}

}  // namespace
