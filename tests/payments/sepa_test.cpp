// SEPA credit-transfer messages: identifiers, the writer and the merge.
#include "common/globals.h"
#include "payments/sepa/sepatilisiirto.h"
#include "payments/sepa/sepatunnisteet.h"
#include "platform/db/tietokanta.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QXmlStreamReader>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Drives the payment message writer through whole messages and looks for exact fragments in the
// files it leaves. A message is opened, filled with blocks and payments, ended and then closed,
// and the file is read only after the close. The fixture supplies an empty folder and a fixed
// clock, so the identifiers start from 1 and carry a known date. Other tests cover the identifier
// counters, the merge of two files, reading a tag's value, and the rule that a refused step leaves
// no file behind.
class Sepa : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kansio.isValid());
        gTyoKansio = kansio.path() + QStringLiteral("/");
        gJuurenPolku = kansio.path() + QStringLiteral("/");
        // The files read lie at the top of the data root, which only the
        // main user opens.
        gPaakayttaja = true;
        // A winter date in Helsinki, so time stamps end in +02:00. The identifiers below take
        // their date part from it as 20250131.
        AsetaSepaNyt(QDateTime(QDate(2025, 1, 31), QTime(14, 15, 2), QTimeZone("Europe/Helsinki")));
    }
    void TearDown() override
    {
        AsetaSepaNyt({});
    }
    QString polku(const QString& nimi) const { return kansio.filePath(nimi); }
    // Reads without text translation, so the carriage returns stay visible to the tests. A file
    // that cannot be opened gives an empty string, which then fails the checks for content.
    QString lue(const QString& nimi) const
    {
        QFile f(polku(nimi));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // xmllint's well-formedness check.
    bool xmllint(const QString& nimi) const
    {
        QProcess p;
        p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), polku(nimi)});
        // waitForFinished returns false also when the program could not be started, so these tests
        // need xmllint on the machine.
        return p.waitForFinished() && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    QTemporaryDir kansio;
};

// One message with a one-payment block (Finnish reference), one with an RF
// reference and a foreign account, and a domestic batch of two.
void KotimainenSanoma(SepaTiedosto& f, const QString& nimi, qint64 ilmoitettu = 4)
{
    // Left empty for the Finnish payee; the German payee below gets its bank code from the caller.
    QString bic;
    // The assertions leave only this helper, not the calling test. The caller notices a broken
    // message when it closes the file or reads it.
    ASSERT_TRUE(SEPA_Tilisiirto_Aloita(f, ilmoitettu, nimi, QStringLiteral("0123456-7"), QStringLiteral("true")));
    // Both account numbers are given in groups of four, while the tests expect them in the file
    // without blanks.
    ASSERT_TRUE(SEPA_Tilisiirto_KotimaanMaksuAloita(f, QDate(2025, 2, 3), QStringLiteral("0123456-7"),
                                                    QStringLiteral("FI21 1234 5600 0007 85"), QStringLiteral("NDEAFIHH"),
                                                    1000, bic, QStringLiteral("Sähkö & Öljy Oy"),
                                                    QStringLiteral("FI37 1590 3000 0007 76")));
    ASSERT_TRUE(SEPA_Tilisiirto_KotimaanViite(f, QStringLiteral("12344")));
    ASSERT_TRUE(SEPA_Tilisiirto_KotimaanMaksuLopeta(f));
    QString bic2 = QStringLiteral("DEUTDEFF");
    ASSERT_TRUE(SEPA_Tilisiirto_KotimaanMaksuAloita(f, QDate(2025, 2, 3), QStringLiteral("0123456-7"),
                                                    QStringLiteral("FI2112345600000785"), QStringLiteral("NDEAFIHH"),
                                                    0.5, bic2, QStringLiteral("Gmbh"),
                                                    QStringLiteral("DE89370400440532013000")));
    ASSERT_TRUE(SEPA_Tilisiirto_KotimaanViite(f, QStringLiteral("rf18539007547034")));
    ASSERT_TRUE(SEPA_Tilisiirto_KotimaanMaksuLopeta(f));
    QString x;
    // The batch takes an identifier of its own before its payments do, which gives the numbering 3
    // for the batch and 4 and 5 for the payments.
    ASSERT_TRUE(SEPA_Tilisiirto_KotimaanMaksuAloitaEra(f, QDate(2025, 2, 4), QStringLiteral("0123456-7"),
                                                       QStringLiteral("FI2112345600000785"), QStringLiteral("NDEAFIHH"),
                                                       0, x, {}, {}));
    for (int i = 0; i < 2; ++i) {
        QString b;
        ASSERT_TRUE(SEPA_Tilisiirto_KotimaanMaksu_YksiMaksu(f, {}, {}, {}, {}, 12.5, b, QStringLiteral("Saaja"),
                                                            QStringLiteral("FI3715903000000776")));
        SEPA_Tilisiirto_Viesti(f, QStringLiteral("Lasku %1").arg(i + 1));
        // Ends one payment but leaves the batch open for the next one; the batch is closed after
        // the loop.
        ASSERT_TRUE(SEPA_Tilisiirto_KotimaanMaksuLopetaYksiMaksu(f));
    }
    ASSERT_TRUE(SEPA_Tilisiirto_KotimaanMaksuLopetaEra(f));
    ASSERT_TRUE(SEPA_Tilisiirto_Lopeta(f));
}

// The children of every element, in order, by local name.
QStringList Rakenne(const QString& teksti)
{
    // Lists the full path of each element in the order in which the start tags appear. The current
    // path grows at a start tag and loses its last part at an end tag, so siblings get the same
    // prefix.
    QXmlStreamReader r(teksti);
    QStringList tulos;
    QStringList polku;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            polku << r.name().toString();
            tulos << polku.join(QLatin1Char('/'));
        } else if (r.isEndElement()) {
            polku.removeLast();
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return tulos;
}

// The block identifiers share one running number that does not restart when the date changes: 1 on
// 31 January is followed by 2 on 1 February. The message identifier and the svmigr identifier have
// numbers of their own and therefore begin at 1.
TEST_F(Sepa, TunnisteetKasvavatJaEivatToistu)
{
    EXPECT_EQ(SEPA_Tilisiirto_VapaaPmtInfId(), QStringLiteral("-20250131-1"));
    AsetaSepaNyt(QDateTime(QDate(2025, 2, 1), QTime(8, 0), QTimeZone("Europe/Helsinki")));
    EXPECT_EQ(SEPA_Tilisiirto_VapaaPmtInfId(), QStringLiteral("-20250201-2"));
    EXPECT_EQ(SEPA_Tilisiirto_VapaaMsgId(), QStringLiteral("-20250201080000-1"));
    EXPECT_EQ(svmigr_VapaaMessageId(QStringLiteral("x")), QStringLiteral("20250201-1"));

    // Another user's connection drawing from the same counter in between.
    auto toinen = Tietokanta::Avaa(polku(QStringLiteral("sepapmt.oma")));
    // The row with 3 is added behind the writer's back. The next identifier must be 4, so the
    // number has to come from the table at each call and not from a value kept in memory.
    toinen->Suorita(QStringLiteral("INSERT INTO PmtInfId (PmtInfId) VALUES (3)"));
    EXPECT_EQ(SEPA_Tilisiirto_VapaaPmtInfId(), QStringLiteral("-20250201-4"));
}

// Checks the bytes that receivers depend on: line ends, identifiers, amounts, escaping and where
// the payee's bank appears.
TEST_F(Sepa, KotimainenSanomaKirjoitetaan)
{
    SepaTiedosto f(polku(QStringLiteral("maksut.xml")));
    KotimainenSanoma(f, QStringLiteral("Yritys Oy"));
    ASSERT_TRUE(f.Sulje());
    ASSERT_TRUE(xmllint(QStringLiteral("maksut.xml")));
    const QString t = lue(QStringLiteral("maksut.xml"));
    EXPECT_TRUE(t.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Document ")));
    // Looks for a line feed without a carriage return before it, so one bare line feed anywhere in
    // the message fails the test.
    EXPECT_FALSE(t.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
    EXPECT_TRUE(t.contains(QStringLiteral("\r\n<MsgId>-20250131141502-1</MsgId>\r\n<CreDtTm>2025-01-31T14:15:02+02:00</CreDtTm>\r\n")));
    // Without the UTF-8 switch the letters ä and ö become a and o, while the ampersand is kept and
    // escaped.
    EXPECT_TRUE(t.contains(QStringLiteral("<Nm>Sahko &amp; Oljy Oy</Nm>")));
    // The one-payment block's transaction carries the block's id.
    EXPECT_TRUE(t.contains(QStringLiteral("<PmtInfId>-20250131-1</PmtInfId>")));
    // The second block takes -2 for itself in the same way, which is why the batch starts from -3.
    EXPECT_TRUE(t.contains(QStringLiteral("<EndToEndId>-20250131-1</EndToEndId>")));
    // The batch: block -3, its transactions -4 and -5.
    EXPECT_TRUE(t.contains(QStringLiteral("<PmtInfId>-20250131-3</PmtInfId>")));
    EXPECT_TRUE(t.contains(QStringLiteral("<EndToEndId>-20250131-5</EndToEndId>")));
    // Amounts have a point and two decimals whatever the caller gave: 1000 becomes 1000.00 and 0.5
    // becomes 0.50.
    EXPECT_TRUE(t.contains(QStringLiteral("<InstdAmt Ccy=\"EUR\">1000.00</InstdAmt>")));
    EXPECT_TRUE(t.contains(QStringLiteral("<InstdAmt Ccy=\"EUR\">0.50</InstdAmt>")));
    // Only the RF reference is marked as an ISO one; the Finnish reference 12344 is written
    // without this element.
    EXPECT_EQ(t.count(QStringLiteral("<Issr>ISO</Issr>")), 1);
    // Only the German account gets its bank.
    EXPECT_EQ(t.count(QStringLiteral("<CdtrAgt>")), 1);
    EXPECT_TRUE(t.contains(QStringLiteral("<BIC>DEUTDEFF</BIC>")));
    EXPECT_TRUE(t.contains(QStringLiteral("<IBAN>FI2112345600000785</IBAN>")));
    // Two single payments and a batch of two.
    EXPECT_EQ(t.count(QStringLiteral("<CdtTrfTxInf>")), 4);
    const QStringList r = Rakenne(t);
    // The first four paths show the nesting at the top of the message and that the message
    // identifier opens the header.
    EXPECT_EQ(r.mid(0, 4), (QStringList{QStringLiteral("Document"), QStringLiteral("Document/pain.001.001.02"),
                                        QStringLiteral("Document/pain.001.001.02/GrpHdr"),
                                        QStringLiteral("Document/pain.001.001.02/GrpHdr/MsgId")}));
}

// The count in the header comes from the payments actually written, not from the caller's figure.
// The header stands before the payments in the file, so the number is settled only after they have
// been written.
TEST_F(Sepa, OtsikonTapahtumamaaraKirjoitetuista)
{
    // The caller says 7 and 0; the message holds 4 transactions.
    for (qint64 ilmoitettu : {7, 0}) {
        SCOPED_TRACE(ilmoitettu);
        // Both rounds use the same file name, so the second message must fully replace the first;
        // the single NbOfTxs below would reveal leftovers.
        SepaTiedosto f(polku(QStringLiteral("maksut.xml")));
        KotimainenSanoma(f, QStringLiteral("Yritys Oy"), ilmoitettu);
        ASSERT_TRUE(f.Sulje());
        ASSERT_TRUE(xmllint(QStringLiteral("maksut.xml")));
        const QString t = lue(QStringLiteral("maksut.xml"));
        EXPECT_EQ(t.count(QStringLiteral("<NbOfTxs>")), 1);
        // The neighbouring line is part of the pattern, so the count must also stand in its right
        // place, directly before the grouping.
        EXPECT_TRUE(t.contains(QStringLiteral("\r\n<NbOfTxs>4</NbOfTxs>\r\n<Grpg>MIXD</Grpg>\r\n")));
    }
}

// Covers the longer payment call with address, personal identifier and foreign payee, then a tax
// payment in the same message.
TEST_F(Sepa, SepaEraOsoitteenJaVeronKanssa)
{
    SepaTiedosto f(polku(QStringLiteral("palkat.xml")));
    // The identifier holds markup characters on purpose. It has to come out as escaped text, or
    // the message would no longer be well-formed.
    ASSERT_TRUE(SEPA_Tilisiirto_Aloita(f, 3, QStringLiteral("Yritys"), QStringLiteral("<x>"), {}));
    SEPA_Tilisiirto_AloitaEraSepa(f, QDate(2025, 7, 1), QStringLiteral("Yritys"), QStringLiteral("1"),
                                  QStringLiteral("FI2112345600000785"), QStringLiteral("NDEAFIHH"), QStringLiteral("x"));
    QString b;
    SEPA_Tilisiirto_MaksuSepa(f, {}, {}, {}, {}, {}, QStringLiteral("Palkka ç ø ß"), 2500, b, {},
                              QStringLiteral("Åke Ärje"), QStringLiteral("Katu 1"), {}, {},
                              QStringLiteral("FI3715903000000776"), {}, QStringLiteral("x"),
                              QStringLiteral("131052-308T"));
    // The surrounding blanks must not reach the file; the code is expected there as plain
    // ESSESESS.
    QString b2 = QStringLiteral(" ESSESESS ");
    // Account and reference are both given in groups and both expected without blanks. The
    // reference is the last argument, where the first payment passes nothing.
    SEPA_Tilisiirto_MaksuSepa(f, {}, {}, {}, {}, {}, {}, 10, b2, {}, QStringLiteral("N"), {}, QStringLiteral("Tukholma"),
                              QStringLiteral("SE"), QStringLiteral("SE45 5000 0000 0583 9825 7466"), {}, {}, {},
                              QStringLiteral("RF18 5390 0754 7034"));
    ASSERT_TRUE(SEPA_Tilisiirto_KotimaanMaksuLopetaEra(f));
    ASSERT_TRUE(SEPA_Tilisiirto_KotimaanMaksuAloitaEra(f, QDate(2025, 7, 1), QStringLiteral("1"),
                                                       QStringLiteral("FI2112345600000785"), QStringLiteral("NDEAFIHH"),
                                                       0, b, {}, {}));
    // The payment inside the batch is not ended separately. The closing call further down ends
    // both, which the successful end of the message confirms, as an open block would make it fail.
    ASSERT_TRUE(SEPA_Tilisiirto_KotimaanMaksu_YksiMaksu(f, {}, {}, {}, {}, 99, b, QStringLiteral("Vero"),
                                                        QStringLiteral("FI6416603000107212")));
    SEPA_Tilisiirto_VeroViite(f, QStringLiteral("12344"), QStringLiteral("ALV 1/2025"));
    ASSERT_TRUE(SEPA_Tilisiirto_KotimaanMaksuLopeta(f));
    ASSERT_TRUE(SEPA_Tilisiirto_Lopeta(f));
    ASSERT_TRUE(f.Sulje());
    ASSERT_TRUE(xmllint(QStringLiteral("palkat.xml")));
    const QString t = lue(QStringLiteral("palkat.xml"));
    EXPECT_TRUE(t.contains(QStringLiteral("<CtgyPurp>SALA</CtgyPurp>")));
    EXPECT_TRUE(t.contains(QStringLiteral("<BkPtyId>&lt;x&gt;</BkPtyId>")));
    EXPECT_TRUE(t.contains(QStringLiteral("<BIC>ESSESESS</BIC>")));
    EXPECT_TRUE(t.contains(QStringLiteral("<IBAN>SE4550000000058398257466</IBAN>")));
    EXPECT_TRUE(t.contains(QStringLiteral("<CdtrRef>RF18539007547034</CdtrRef>")));
    // No country was given for this payee, yet FI is written, since an address element must carry
    // a country. The town was empty and leaves no element between street and country.
    EXPECT_TRUE(t.contains(QStringLiteral("<StrtNm>Katu 1</StrtNm>\r\n<Ctry>FI</Ctry>")));
    // Here the caller's own country, SE, is used.
    EXPECT_TRUE(t.contains(QStringLiteral("<TwnNm>Tukholma</TwnNm>\r\n<Ctry>SE</Ctry>")));
    EXPECT_TRUE(t.contains(QStringLiteral("<SclSctyNb>131052-308T</SclSctyNb>")));
    // The tax payment carries a purpose code, and the text given with the reference goes into the
    // additional information field.
    EXPECT_TRUE(t.contains(QStringLiteral("<Purp>\r\n<Cd>TAXS</Cd>\r\n</Purp>")));
    EXPECT_TRUE(t.contains(QStringLiteral("<AddtlRmtInf>ALV 1/2025</AddtlRmtInf>")));
    EXPECT_TRUE(t.contains(QStringLiteral("<CreDtTm>2025-01-31T14:15:02+02:00</CreDtTm>")));
}

// A July moment in Helsinki gives +03:00 where the fixture's January gives +02:00, so the offset
// must be taken from the date and not be a constant.
TEST_F(Sepa, AikaleimallaHetkenSiirto)
{
    AsetaSepaNyt(QDateTime(QDate(2025, 7, 15), QTime(9, 5, 1), QTimeZone("Europe/Helsinki")));
    EXPECT_EQ(SEPA_Tilisiirto_Aikaleima(), QStringLiteral("2025-07-15T09:05:01+03:00"));
    EXPECT_EQ(SEPA_Tilisiirto_Raha(1234.5), QStringLiteral("1234.50"));
}

// Turns on the two switches that change the output: letters are then kept as UTF-8, and the
// payee's bank is written for a Finnish account too.
TEST_F(Sepa, Utf8KytkinJaSaajanPankki)
{
    gSepaUtf8 = QStringLiteral("ok");
    gSepaAinaBic = 1;
    SepaTiedosto f(polku(QStringLiteral("u.xml")));
    ASSERT_TRUE(SEPA_Tilisiirto_Aloita(f, 1, QStringLiteral("Sähkö"), QStringLiteral("1"), {}));
    // Empty on purpose: the call takes it by reference, and the test later reads back the bank
    // code put into it.
    QString bic;
    ASSERT_TRUE(SEPA_Tilisiirto_KotimaanMaksuAloita(f, QDate(2025, 2, 3), QStringLiteral("1"),
                                                    QStringLiteral("FI2112345600000785"), QStringLiteral("NDEAFIHH"),
                                                    1, bic, QStringLiteral("Öljy"), QStringLiteral("FI2112345600000785")));
    ASSERT_TRUE(SEPA_Tilisiirto_KotimaanMaksuLopeta(f));
    ASSERT_TRUE(SEPA_Tilisiirto_Lopeta(f));
    ASSERT_TRUE(f.Sulje());
    const QString t = lue(QStringLiteral("u.xml"));
    // The same kind of name comes out as "Sahko" when the switch is off.
    EXPECT_TRUE(t.contains(QStringLiteral("<Nm>Sähkö</Nm>")));
    // With the switch on, a Finnish account gets the bank derived from it, and
    // the caller's blank argument is filled.
    EXPECT_EQ(bic, QStringLiteral("NDEAFIHH"));
    EXPECT_TRUE(t.contains(QStringLiteral("<CdtrAgt>")));
}

// Each case makes one call that must be refused. The refusal must stick to the file object: even
// if the message is ended afterwards, closing it fails and no file is left.
TEST_F(Sepa, VirheEiJataTiedostoa)
{
    // A case is a name for the failure trace and the steps to run on a newly opened message.
    struct Tapaus {
        const char* nimi;
        std::function<void(SepaTiedosto&)> kulku;
    };
    const std::vector<Tapaus> tapaukset = {
        {"negatiivinen summa", [](SepaTiedosto& f) {
             QString b;
             SEPA_Tilisiirto_Aloita(f, 1, QStringLiteral("A"), QStringLiteral("1"), {});
             EXPECT_FALSE(SEPA_Tilisiirto_KotimaanMaksuAloita(f, QDate(2025, 1, 1), {}, QStringLiteral("FI2112345600000785"),
                                                              QStringLiteral("NDEAFIHH"), -5, b, {}, QStringLiteral("FI2112345600000785")));
             SEPA_Tilisiirto_Lopeta(f);
         }},
        // Identifiers with anything but letters, digits and blanks.
        {"IBAN ja NBSP", [](SepaTiedosto& f) {
             QString b;
             SEPA_Tilisiirto_Aloita(f, 1, QStringLiteral("A"), QStringLiteral("1"), {});
             // The last character is a no-break space. Ordinary blanks in an account number are
             // accepted, as the domestic message shows, but this one is not a blank in that sense.
             EXPECT_FALSE(SEPA_Tilisiirto_KotimaanMaksuAloita(f, QDate(2025, 1, 1), {}, QStringLiteral("FI2112345600000785"),
                                                              QStringLiteral("NDEAFIHH"), 5, b, {},
                                                              QStringLiteral("FI3715903000000776") + QChar(0xA0)));
             SEPA_Tilisiirto_Lopeta(f);
         }},
        {"maksajan tili ja sarkain", [](SepaTiedosto& f) {
             QString b;
             SEPA_Tilisiirto_Aloita(f, 1, QStringLiteral("A"), QStringLiteral("1"), {});
             // The payer's account is tested as well, here with a tab in front, and through the
             // batch call instead of the single payment.
             EXPECT_FALSE(SEPA_Tilisiirto_KotimaanMaksuAloitaEra(f, QDate(2025, 1, 1), {}, QStringLiteral("\tFI2112345600000785"),
                                                                 QStringLiteral("NDEAFIHH"), 0, b, {}, {}));
         }},
        {"BIC ja rivinvaihto", [](SepaTiedosto& f) {
             // The variable is passed by reference, and the line break sits at its end, where it
             // is hard to see in a printed value.
             QString b = QStringLiteral("DEUTDEFF\n");
             SEPA_Tilisiirto_Aloita(f, 1, QStringLiteral("A"), QStringLiteral("1"), {});
             EXPECT_FALSE(SEPA_Tilisiirto_KotimaanMaksuAloita(f, QDate(2025, 1, 1), {}, QStringLiteral("FI2112345600000785"),
                                                              QStringLiteral("NDEAFIHH"), 5, b, {},
                                                              QStringLiteral("DE89370400440532013000")));
         }},
        {"viite ja merkki", [](SepaTiedosto& f) {
             QString b;
             SEPA_Tilisiirto_Aloita(f, 1, QStringLiteral("A"), QStringLiteral("1"), {});
             SEPA_Tilisiirto_KotimaanMaksuAloita(f, QDate(2025, 1, 1), {}, QStringLiteral("FI2112345600000785"),
                                                 QStringLiteral("NDEAFIHH"), 5, b, {}, QStringLiteral("FI3715903000000776"));
             // The payment itself is valid and open, so it is the reference alone that is refused.
             EXPECT_FALSE(SEPA_Tilisiirto_KotimaanViite(f, QStringLiteral("RF18<x>")));
         }},
        {"liian monta", [](SepaTiedosto& f) {
             // 2 to the power of 40 is 1,099,511,627,776, far above what a 32-bit integer holds.
             // The count is refused already when the message is opened.
             EXPECT_FALSE(SEPA_Tilisiirto_Aloita(f, qint64(1) << 40, QStringLiteral("A"), QStringLiteral("1"), {}));
         }},
        {"maksu ennen otsikkoa", [](SepaTiedosto& f) {
             // Nothing has been opened yet, so there is no payment to end.
             EXPECT_FALSE(SEPA_Tilisiirto_KotimaanMaksuLopetaYksiMaksu(f));
         }},
        {"viite lohkon ulkopuolella", [](SepaTiedosto& f) {
             SEPA_Tilisiirto_Aloita(f, 1, QStringLiteral("A"), QStringLiteral("1"), {});
             // The header is there but no block is open, so the reference has no payment to belong
             // to.
             EXPECT_FALSE(SEPA_Tilisiirto_KotimaanViite(f, QStringLiteral("12344")));
             SEPA_Tilisiirto_Lopeta(f);
         }},
        {"lopetus lohkon ollessa auki", [](SepaTiedosto& f) {
             QString b;
             SEPA_Tilisiirto_Aloita(f, 1, QStringLiteral("A"), QStringLiteral("1"), {});
             SEPA_Tilisiirto_KotimaanMaksuAloitaEra(f, QDate(2025, 1, 1), {}, QStringLiteral("FI2112345600000785"),
                                                    QStringLiteral("NDEAFIHH"), 0, b, {}, {});
             // The batch is still open, and ending the message does not close it silently.
             EXPECT_FALSE(SEPA_Tilisiirto_Lopeta(f));
         }},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // All cases share one name, so a file left by one of them would also be seen by the next
        // check.
        const QString p = polku(QStringLiteral("v.xml"));
        SepaTiedosto f(p);
        t.kulku(f);
        // The file is checked for after the close, because the close is the step that could still
        // leave one.
        EXPECT_FALSE(f.Sulje());
        EXPECT_FALSE(QFile::exists(p));
    }
}

// Merges a message from the writer with a small hand-made one, so that the result cannot depend on
// the writer's own line layout in both inputs.
TEST_F(Sepa, TiedostotYhdistetaan)
{
    {
        SepaTiedosto f(polku(QStringLiteral("a.xml")));
        KotimainenSanoma(f, QStringLiteral("A"));
        ASSERT_TRUE(f.Sulje());
    }
    // The second file compact on one line.
    QFile b(polku(QStringLiteral("b.xml")));
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    // Single quotes in the declaration and no line breaks at all: a merge that worked line by line
    // would not find the blocks here.
    b.write("<?xml version='1.0'?><Document xmlns='urn:iso:std:iso:20022:tech:xsd:pain.001.001.02'><pain.001.001.02>"
            "<GrpHdr><MsgId>B</MsgId><NbOfTxs>2</NbOfTxs></GrpHdr><PmtInf><PmtInfId>B1</PmtInfId>"
            "<CdtTrfTxInf><PmtId><EndToEndId>b1</EndToEndId></PmtId></CdtTrfTxInf>"
            "<CdtTrfTxInf><PmtId><EndToEndId>b2</EndToEndId></PmtId></CdtTrfTxInf></PmtInf></pain.001.001.02></Document>");
    b.close();
    ASSERT_TRUE(SEPA_YhdisteleMaksutiedostot(polku(QStringLiteral("a.xml")), polku(QStringLiteral("b.xml")),
                                             polku(QStringLiteral("c.xml"))));
    ASSERT_TRUE(xmllint(QStringLiteral("c.xml")));
    const QString t = lue(QStringLiteral("c.xml"));
    // Four payments from the first file and two from the second; the header count is recalculated.
    EXPECT_TRUE(t.contains(QStringLiteral("<NbOfTxs>6</NbOfTxs>")));
    // The header of the first file is kept, and the second file gives only its payment blocks.
    EXPECT_TRUE(t.contains(QStringLiteral("<MsgId>-20250131141502-1</MsgId>")));
    EXPECT_FALSE(t.contains(QStringLiteral("<MsgId>B</MsgId>")));
    EXPECT_EQ(t.count(QStringLiteral("<CdtTrfTxInf>")), 6);
    // The last payment of the first file comes before the first one of the second, and the order
    // within the second file is kept as well.
    EXPECT_LT(t.indexOf(QStringLiteral("-20250131-5")), t.indexOf(QStringLiteral("<EndToEndId>b1")));
    EXPECT_LT(t.indexOf(QStringLiteral("b1")), t.indexOf(QStringLiteral("b2")));

    // A malformed file and one without a payment block are refused by name.
    QFile v(polku(QStringLiteral("rikki.xml")));
    ASSERT_TRUE(v.open(QIODevice::WriteOnly));
    // Well-formed, but with a header only, so there is no block to merge.
    v.write("<Document><pain.001.001.02><GrpHdr><NbOfTxs>1</NbOfTxs></GrpHdr></pain.001.001.02></Document>");
    v.close();
    // The second name is never created, so it stands for an input that cannot be opened.
    for (const QString& huono : {QStringLiteral("rikki.xml"), QStringLiteral("puuttuu.xml")}) {
        EXPECT_FALSE(SEPA_YhdisteleMaksutiedostot(polku(QStringLiteral("a.xml")), polku(huono), polku(QStringLiteral("d.xml"))));
        // A refused merge must not leave a partial result that could be taken for a payment file.
        EXPECT_FALSE(QFile::exists(polku(QStringLiteral("d.xml"))));
    }
}

// Shows how a value is picked from a single line of XML text by its tag name.
TEST_F(Sepa, TaginArvo)
{
    const QString rivi = QStringLiteral("<InstdAmt Ccy=\"EUR\">12.50</InstdAmt>");
    // The attribute in the start tag belongs neither to the name nor to the value.
    EXPECT_EQ(fe_taginArvo(rivi, QStringLiteral("InstdAmt")), QStringLiteral("12.50"));
    // The name is matched from its beginning only, so "Instd" also finds InstdAmt. A caller who
    // needs one exact tag must give its full name.
    EXPECT_EQ(fe_taginArvo(rivi, QStringLiteral("Instd")), QStringLiteral("12.50"));
    // Without an end tag there is no value, and the result is empty instead of the rest of the
    // line.
    EXPECT_EQ(fe_taginArvo(QStringLiteral("<Nm>x"), QStringLiteral("Nm")), QString());
}

}  // namespace
