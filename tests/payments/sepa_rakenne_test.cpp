// The written payment messages against the content model of pain.001.001.02
// (children, their order and counts, and the value rules of the schema), for
// want of the schema file itself.
#include "common/globals.h"
#include "payments/sepa/sepatilisiirto.h"
#include "payments/sepa/sepatunnisteet.h"
#include "tiedostoapu.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QXmlStreamReader>

#include <functional>
#include <vector>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// Checks written payment messages by reading the XML into a tree of nodes and walking it against
// nested tables of allowed children. Puu builds the tree, Sarja compares one node's children with
// one table, and a table entry names the checker for its child, often another function that calls
// Sarja again. Sanoma starts the walk at the root and compares the announced transaction count
// with the one it counted. Violations are reported as test failures with the element's path, and
// Loydokset catches those failures so that the test can also prove that damaged messages are
// noticed.
struct Solmu {
    QString nimi, teksti;
    QXmlStreamAttributes attribuutit;
    // A node may hold a vector of its own type because std::vector accepts an incomplete element
    // type here, as of C++17.
    std::vector<Solmu> lapset;
};

// Reads the bytes into a tree with an explicit stack: a start tag pushes a node, and an end tag
// pops it and hangs it under the node below. Names are local names, without a namespace prefix.
Solmu Puu(const QByteArray& tavut)
{
    QXmlStreamReader r(tavut);
    // The stack starts with one nameless node that becomes the parent of the root element, so the
    // end tag of the root also finds a node to attach to.
    std::vector<Solmu> pino(1);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            Solmu s;
            s.nimi = r.name().toString();
            s.attribuutit = r.attributes();
            pino.push_back(std::move(s));
        } else if (r.isCharacters() && !r.isWhitespace()) {
            // The reader may deliver one text in several pieces, so they are appended. Text of
            // blanks alone, such as the line ends between tags, is left out and does not count as
            // content.
            pino.back().teksti += r.text();
        } else if (r.isEndElement()) {
            // The node is moved out before the pop; after the pop, back() is its parent.
            Solmu s = std::move(pino.back());
            pino.pop_back();
            pino.back().lapset.push_back(std::move(s));
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    // In malformed input the open elements are never attached to the bottom node, so the result is
    // an empty node. Its empty name then fails the root check in Sanoma.
    return pino.empty() || pino.front().lapset.empty() ? Solmu{} : pino.front().lapset.front();
}

using Tarkistin = std::function<void(const Solmu&, const QString&)>;
// One row of a content model: the child's name, its least and greatest count, and the check to run
// on it. A null check means that only place and count matter, not the content.
struct Lapsi {
    const char* nimi;
    int vahintaan, enintaan;  // enintaan 0: unbounded
    Tarkistin tarkista;
};

// The children in the model's order and counts; each checked by its own rule.
void Sarja(const Solmu& s, const QString& polku, const std::vector<Lapsi>& malli)
{
    // One counter for each row of the model, filled during the walk and compared with the minimums
    // at the end.
    std::vector<int> maarat(malli.size(), 0);
    size_t i = 0;
    for (const Solmu& c : s.lapset) {
        // The position in the model only moves forward. A repeated child stays on its row, and
        // skipped rows are judged by their minimum later. With rows A, B, C, the children A, C, B
        // fail at B, since the search from C onwards runs off the end.
        while (i < malli.size() && c.nimi != QLatin1String(malli[i].nimi))
            ++i;
        if (i == malli.size()) {
            ADD_FAILURE() << (polku + QLatin1Char('/') + c.nimi).toStdString() << ": not allowed here or out of order";
            // Once the order is lost the position means nothing, so the walk stops here and the
            // minimums are not checked either.
            return;
        }
        ++maarat[i];
        // A maximum of 0 switches this test off. With a maximum of 5, the sixth child is the first
        // one reported.
        if (malli[i].enintaan && maarat[i] > malli[i].enintaan)
            ADD_FAILURE() << (polku + QLatin1Char('/') + c.nimi).toStdString() << ": too many";
        if (malli[i].tarkista)
            malli[i].tarkista(c, polku + QLatin1Char('/') + c.nimi);
    }
    // Only after the last child is it known which required rows were never reached.
    for (size_t k = 0; k < malli.size(); ++k)
        if (maarat[k] < malli[k].vahintaan)
            ADD_FAILURE() << (polku + QLatin1Char('/') + QLatin1String(malli[k].nimi)).toStdString() << ": missing";
}

// A text element: no children, not empty, at most `pituus` characters, matching `kuvio`.
Tarkistin Teksti(int pituus, const char* kuvio = nullptr)
{
    // The length and the pattern pointer are captured by copy, because the checker runs after this
    // function has returned. The patterns passed in are string literals or constants, so the
    // pointer stays valid.
    return [=](const Solmu& s, const QString& polku) {
        EXPECT_TRUE(s.lapset.empty()) << polku.toStdString();
        EXPECT_FALSE(s.teksti.isEmpty()) << polku.toStdString() << ": empty";
        EXPECT_LE(s.teksti.size(), pituus) << polku.toStdString();
        if (kuvio) {
            // The group keeps the anchors around the whole pattern. Without it, "HIGH|NORM" would
            // mean "starts with HIGH" or "ends with NORM".
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^(?:%1)$").arg(QLatin1String(kuvio))).match(s.teksti).hasMatch())
                << polku.toStdString() << ": \"" << s.teksti.toStdString() << "\"";
        }
    };
}

// Country letters, two check digits and 1 to 30 further characters, so at most 34 in all. This is
// the shape only; the check digits are not calculated.
const char* const kIban = "[A-Za-z]{2}[0-9]{2}[A-Za-z0-9]{1,30}";
// Either 8 or 11 characters: DEUTDEFF passes as DEUTDE, F, F without the optional branch part,
// while "deut" fails on both case and length.
const char* const kBic = "[A-Z]{6}[A-Z2-9][A-NP-Z0-9]([A-Z0-9]{3})?";
// The decimal mark is a point, and up to five decimals are allowed: "1000.00" and "0.50" match,
// "12,5" does not.
const char* const kSumma = "[0-9]+(\\.[0-9]{1,5})?";
const char* const kPaiva = "[0-9]{4}-[0-9]{2}-[0-9]{2}";
// Fractions of a second and the zone are optional, so "2025-01-31T14:15:02+02:00" matches and so
// does the same time without "+02:00".
const char* const kHetki = "[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}(\\.[0-9]+)?([+-][0-9]{2}:[0-9]{2}|Z)?";

// An address is optional where it is used, but once present it must end in a two-letter country
// code, the one required child here.
void Osoite(const Solmu& s, const QString& p)
{
    Sarja(s, p, {{"AdrTp", 0, 1, Teksti(4)}, {"AdrLine", 0, 5, Teksti(70)}, {"StrtNm", 0, 1, Teksti(70)},
                 {"BldgNb", 0, 1, Teksti(16)}, {"PstCd", 0, 1, Teksti(16)}, {"TwnNm", 0, 1, Teksti(35)},
                 {"CtrySubDvsn", 0, 1, Teksti(35)}, {"Ctry", 1, 1, Teksti(2, "[A-Z]{2}")}});
}

void Tunnus(const Solmu& s, const QString& p)
{
    // The model is a choice between the two kinds of identifier. Sarja cannot express "exactly one
    // of", so both rows are optional and the count is tested here.
    EXPECT_EQ(s.lapset.size(), 1u) << p.toStdString();
    Sarja(s, p,
          {{"OrgId", 0, 1,
            [](const Solmu& o, const QString& q) {
                Sarja(o, q, {{"BIC", 0, 1, Teksti(11, kBic)}, {"IBEI", 0, 1, nullptr}, {"BEI", 0, 1, nullptr},
                             {"EANGLN", 0, 1, nullptr}, {"USCHU", 0, 1, nullptr}, {"DUNS", 0, 1, nullptr},
                             {"BkPtyId", 0, 1, Teksti(35)}, {"TaxIdNb", 0, 1, nullptr}, {"PrtryId", 0, 1, nullptr}});
            }},
           {"PrvtId", 0, 0, [](const Solmu& o, const QString& q) {
                Sarja(o, q, {{"DrvrsLicNb", 0, 1, nullptr}, {"CstmrNb", 0, 1, nullptr}, {"SclSctyNb", 0, 1, Teksti(35)},
                             {"AlnRegnNb", 0, 1, nullptr}, {"PsptNb", 0, 1, nullptr}, {"TaxIdNb", 0, 1, nullptr},
                             {"IdntyCardNb", 0, 1, nullptr}, {"MplyrIdNb", 0, 1, nullptr}, {"DtAndPlcOfBirth", 0, 1, nullptr},
                             {"OthrId", 0, 1, nullptr}, {"Issr", 0, 1, nullptr}});
            }}});
}

void Osapuoli(const Solmu& s, const QString& p)
{
    // Used for payer, payee and initiating party alike. All the parts are optional, so an empty
    // party passes.
    Sarja(s, p, {{"Nm", 0, 1, Teksti(70)}, {"PstlAdr", 0, 1, Osoite}, {"Id", 0, 1, Tunnus},
                 {"CtryOfRes", 0, 1, Teksti(2, "[A-Z]{2}")}});
}

void Tili(const Solmu& s, const QString& p)
{
    // The account number must be an IBAN; another kind of identifier is reported as not allowed.
    Sarja(s, p, {{"Id", 1, 1, [](const Solmu& i, const QString& q) { Sarja(i, q, {{"IBAN", 1, 1, Teksti(34, kIban)}}); }},
                 {"Tp", 0, 1, nullptr}, {"Ccy", 0, 1, Teksti(3, "[A-Z]{3}")}, {"Nm", 0, 1, Teksti(70)}});
}

void Pankki(const Solmu& s, const QString& p)
{
    // The bank is identified one level down, in FinInstnId, whose own children are all optional.
    Sarja(s, p, {{"FinInstnId", 1, 1, [](const Solmu& f, const QString& q) {
                      Sarja(f, q, {{"BIC", 0, 1, Teksti(11, kBic)}, {"ClrSysMmbId", 0, 1, nullptr}, {"Nm", 0, 1, Teksti(70)},
                                   {"PstlAdr", 0, 1, Osoite}, {"PrtryId", 0, 1, nullptr}, {"CmbndId", 0, 1, nullptr}});
                  }},
                 {"BrnchId", 0, 1, nullptr}});
}

void Maksutapa(const Solmu& s, const QString& p)
{
    Sarja(s, p, {{"InstrPrty", 0, 1, Teksti(4, "HIGH|NORM")},
                 {"SvcLvl", 0, 1, [](const Solmu& v, const QString& q) { Sarja(v, q, {{"Cd", 0, 1, Teksti(4, "SEPA|SDVA|PRPT")}, {"Prtry", 0, 1, nullptr}}); }},
                 {"LclInstrm", 0, 1, nullptr}, {"CtgyPurp", 0, 1, Teksti(4, "[A-Z]{4}")}});
}

void Viesti(const Solmu& s, const QString& p)
{
    // Both forms of message may be absent or repeated, as the zeros say. Free text is limited to
    // 140 characters an element.
    Sarja(s, p, {{"Ustrd", 0, 0, Teksti(140)},
                 {"Strd", 0, 0, [](const Solmu& st, const QString& q) {
                      Sarja(st, q, {{"RfrdDocInf", 0, 1, nullptr}, {"RfrdDocRltdDt", 0, 1, nullptr}, {"RfrdDocAmt", 0, 0, nullptr},
                                    {"CdtrRefInf", 0, 1,
                                     [](const Solmu& c, const QString& r) {
                                         // A creditor reference needs its type element, while the
                                         // reference itself is optional in the model.
                                         Sarja(c, r, {{"CdtrRefTp", 1, 1,
                                                       [](const Solmu& t, const QString& u) {
                                                           Sarja(t, u, {{"Cd", 0, 1, Teksti(4, "SCOR|RADM|RPIN|FXDR|DISP|PUOR")},
                                                                        {"Prtry", 0, 1, nullptr}, {"Issr", 0, 1, Teksti(35)}});
                                                       }},
                                                      {"CdtrRef", 0, 1, Teksti(35)}});
                                     }},
                                    {"Invcr", 0, 1, nullptr}, {"Invcee", 0, 1, nullptr}, {"AddtlRmtInf", 0, 1, Teksti(140)}});
                  }}});
}

void Tapahtuma(const Solmu& s, const QString& p)
{
    // The rows follow the order of the schema, and that order is part of the check: a new element
    // must be added at its own place, not at the end.
    Sarja(s, p,
          {{"PmtId", 1, 1,
            [](const Solmu& i, const QString& q) { Sarja(i, q, {{"InstrId", 0, 1, Teksti(35)}, {"EndToEndId", 1, 1, Teksti(35)}}); }},
           {"PmtTpInf", 0, 1, Maksutapa},
           {"Amt", 1, 1,
            [](const Solmu& a, const QString& q) {
                Sarja(a, q, {{"InstdAmt", 0, 1, Teksti(30, kSumma)}, {"EqvtAmt", 0, 1, nullptr}});
                // Teksti sees only the text of the amount. The currency is an attribute, so it is
                // read from the node here and must be three capital letters; a missing attribute
                // gives an empty value and fails.
                for (const Solmu& c : a.lapset)
                    if (c.nimi == QLatin1String("InstdAmt")) {
                        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z]{3}$"))
                                        .match(c.attribuutit.value(QLatin1String("Ccy")))
                                        .hasMatch())
                            << q.toStdString();
                    }
            }},
           {"XchgRateInf", 0, 1, nullptr}, {"ChrgBr", 0, 1, Teksti(4, "DEBT|CRED|SHAR|SLEV")},
           {"ChqInstr", 0, 1, nullptr}, {"UltmtDbtr", 0, 1, Osapuoli}, {"IntrmyAgt1", 0, 1, Pankki},
           {"IntrmyAgt1Acct", 0, 1, Tili}, {"IntrmyAgt2", 0, 1, Pankki}, {"IntrmyAgt2Acct", 0, 1, Tili},
           {"IntrmyAgt3", 0, 1, Pankki}, {"IntrmyAgt3Acct", 0, 1, Tili},
           // Written only for a bank outside Finland or when asked, as the program always has.
           {"CdtrAgt", 0, 1, Pankki}, {"CdtrAgtAcct", 0, 1, Tili}, {"Cdtr", 0, 1, Osapuoli},
           {"CdtrAcct", 0, 1, Tili}, {"UltmtCdtr", 0, 1, Osapuoli}, {"InstrForCdtrAgt", 0, 0, nullptr},
           {"InstrForDbtrAgt", 0, 1, nullptr},
           {"Purp", 0, 1, [](const Solmu& u, const QString& q) { Sarja(u, q, {{"Cd", 0, 1, Teksti(4, "[A-Z]{4}")}, {"Prtry", 0, 1, nullptr}}); }},
           {"RgltryRptg", 0, 0, nullptr}, {"Tax", 0, 1, nullptr}, {"RltdRmtInf", 0, 0, nullptr},
           {"RmtInf", 0, 1, Viesti}});
}

// The whole message; the transactions counted against NbOfTxs.
void Sanoma(const Solmu& juuri)
{
    // A wrong root stops the check at once, since nothing below it could be judged.
    ASSERT_EQ(juuri.nimi, QStringLiteral("Document"));
    // The lambdas below change these two variables through references. That is sound because Sarja
    // runs them before it returns.
    int tapahtumia = 0;
    QString ilmoitettu;
    Sarja(juuri, QStringLiteral("Document"),
          {{"pain.001.001.02", 1, 1, [&](const Solmu& s, const QString& p) {
                Sarja(s, p,
                      {{"GrpHdr", 1, 1,
                        [&](const Solmu& g, const QString& q) {
                            Sarja(g, q, {{"MsgId", 1, 1, Teksti(35)}, {"CreDtTm", 1, 1, Teksti(40, kHetki)},
                                         {"Authstn", 0, 2, nullptr}, {"BtchBookg", 0, 1, Teksti(5, "true|false|1|0")},
                                         {"NbOfTxs", 1, 1,
                                          [&](const Solmu& n, const QString& r) {
                                              // This child needs both a check and its text kept
                                              // for the comparison at the end, so the checker is
                                              // built and called on the spot.
                                              Teksti(15, "[0-9]{1,15}")(n, r);
                                              ilmoitettu = n.teksti;
                                          }},
                                         {"CtrlSum", 0, 1, Teksti(30, kSumma)}, {"Grpg", 1, 1, Teksti(4, "SNGL|GRPD|MIXD")},
                                         {"InitgPty", 1, 1, Osapuoli}, {"FwdgAgt", 0, 1, Pankki}});
                        }},
                       {"PmtInf", 1, 0, [&](const Solmu& b, const QString& q) {
                            // One payment block. Its transactions come last and at least one is
                            // required.
                            Sarja(b, q, {{"PmtInfId", 0, 1, Teksti(35)}, {"PmtMtd", 1, 1, Teksti(3, "TRF")},
                                         {"PmtTpInf", 0, 1, Maksutapa}, {"ReqdExctnDt", 1, 1, Teksti(10, kPaiva)},
                                         {"PoolgAdjstmntDt", 0, 1, Teksti(10, kPaiva)}, {"Dbtr", 1, 1, Osapuoli},
                                         {"DbtrAcct", 1, 1, Tili}, {"DbtrAgt", 1, 1, Pankki}, {"DbtrAgtAcct", 0, 1, Tili},
                                         {"UltmtDbtr", 0, 1, Osapuoli}, {"ChrgBr", 0, 1, Teksti(4, "DEBT|CRED|SHAR|SLEV")},
                                         {"ChrgsAcct", 0, 1, Tili}, {"ChrgsAcctAgt", 0, 1, Pankki},
                                         {"CdtTrfTxInf", 1, 0, [&](const Solmu& t, const QString& r) {
                                              // Counted over all blocks, not for each block,
                                              // because the header gives a single figure for the
                                              // message.
                                              ++tapahtumia;
                                              Tapahtuma(t, r);
                                          }}});
                        }}});
            }}});
    // Compared as text, so a count written with leading zeros, such as "04", would fail.
    EXPECT_EQ(ilmoitettu, QString::number(tapahtumia));
}

// The failures the check reports for a message, caught instead of failing the test.
QStringList Loydokset(const Solmu& juuri)
{
    ::testing::TestPartResultArray tulokset;
    {
        ::testing::ScopedFakeTestPartResultReporter kuuntelija(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &tulokset);
        // The reporter diverts the failures raised on this thread into the array until the block
        // ends. The array is declared outside so that it can be read afterwards.
        Sanoma(juuri);
    }
    QStringList t;
    for (int i = 0; i < tulokset.size(); ++i)
        t << QString::fromStdString(tulokset.GetTestPartResult(i).message());
    return t;
}

// Gives each test its own folder and a fixed clock, on which the time stamps and identifiers in
// the expected files depend.
class SepaRakenne : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, so nothing is written when the folder
        // could not be made.
        ASSERT_TRUE(kansio.isValid());
        // Both globals get the closing slash, so that a file name can be appended directly.
        gTyoKansio = gJuurenPolku = kansio.path() + QStringLiteral("/");
        // The files read lie at the top of the data root, which only the
        // main user opens.
        gPaakayttaja = true;
        AsetaSepaNyt(QDateTime(QDate(2025, 1, 31), QTime(14, 15, 2), QTimeZone("Europe/Helsinki")));
    }
    void TearDown() override
    {
        AsetaSepaNyt({});
    }
    QString polku(const char* nimi) const { return kansio.filePath(QLatin1String(nimi)); }
    QTemporaryDir kansio;
};

// Each shape of message the writer makes, and the merge of two of them.
TEST_F(SepaRakenne, SanomatNoudattavatSisaltomallia)
{
    {
        // The first message has four transactions: two blocks with one payment each and a batch of
        // two. The announced 4 agrees with that.
        SepaTiedosto f(polku("kotimaa.xml"));
        QString bic, bic2 = QStringLiteral("DEUTDEFF"), x;
        ASSERT_TRUE(SEPA_Tilisiirto_Aloita(f, 4, QStringLiteral("Yritys Oy"), QStringLiteral("0123456-7"), QStringLiteral("true")));
        ASSERT_TRUE(SEPA_Tilisiirto_KotimaanMaksuAloita(f, QDate(2025, 2, 3), QStringLiteral("0123456-7"),
                                                        QStringLiteral("FI2112345600000785"), QStringLiteral("NDEAFIHH"), 1000,
                                                        bic, QStringLiteral("Sähkö & Öljy Oy"), QStringLiteral("FI3715903000000776")));
        ASSERT_TRUE(SEPA_Tilisiirto_KotimaanViite(f, QStringLiteral("12344")));
        ASSERT_TRUE(SEPA_Tilisiirto_KotimaanMaksuLopeta(f));
        ASSERT_TRUE(SEPA_Tilisiirto_KotimaanMaksuAloita(f, QDate(2025, 2, 3), QStringLiteral("0123456-7"),
                                                        QStringLiteral("FI2112345600000785"), QStringLiteral("NDEAFIHH"), 0.5,
                                                        bic2, QStringLiteral("Gmbh"), QStringLiteral("DE89370400440532013000")));
        // The reference is passed in lower case, so the writer's handling of it shows in the
        // comparison with the expected file.
        ASSERT_TRUE(SEPA_Tilisiirto_KotimaanViite(f, QStringLiteral("rf18539007547034")));
        ASSERT_TRUE(SEPA_Tilisiirto_KotimaanMaksuLopeta(f));
        ASSERT_TRUE(SEPA_Tilisiirto_KotimaanMaksuAloitaEra(f, QDate(2025, 2, 4), QStringLiteral("0123456-7"),
                                                           QStringLiteral("FI2112345600000785"), QStringLiteral("NDEAFIHH"), 0,
                                                           x, {}, {}));
        for (int i = 0; i < 2; ++i) {
            QString b;
            ASSERT_TRUE(SEPA_Tilisiirto_KotimaanMaksu_YksiMaksu(f, {}, {}, {}, {}, 12.5, b, QStringLiteral("Saaja"),
                                                                QStringLiteral("FI3715903000000776")));
            SEPA_Tilisiirto_Viesti(f, QString(200, QLatin1Char('v')));  // cut to 140
            ASSERT_TRUE(SEPA_Tilisiirto_KotimaanMaksuLopetaYksiMaksu(f));
        }
        ASSERT_TRUE(SEPA_Tilisiirto_KotimaanMaksuLopetaEra(f));
        ASSERT_TRUE(SEPA_Tilisiirto_Lopeta(f));
        // The file has to be closed before it is read back and compared below.
        ASSERT_TRUE(f.Sulje());
    }
    {
        SepaTiedosto f(polku("sepa.xml"));
        // Three transactions in two blocks: two in the SEPA batch and one tax payment in the
        // domestic batch.
        ASSERT_TRUE(SEPA_Tilisiirto_Aloita(f, 3, QStringLiteral("Yritys"), QStringLiteral("0123456-7"), {}));
        SEPA_Tilisiirto_AloitaEraSepa(f, QDate(2025, 7, 1), QStringLiteral("Yritys"), QStringLiteral("0123456-7"),
                                      QStringLiteral("FI2112345600000785"), QStringLiteral("NDEAFIHH"), QStringLiteral("x"));
        QString b;
        // The 80-character name and the 40-character town are longer than the model's 70 and 35,
        // so the message passes only if the writer shortens them.
        SEPA_Tilisiirto_MaksuSepa(f, {}, {}, {}, {}, {}, QStringLiteral("Palkka"), 2500, b, {}, QString(80, QLatin1Char('N')),
                                  QStringLiteral("Katu 1"), QString(40, QLatin1Char('T')), {},
                                  QStringLiteral("FI3715903000000776"), {}, QStringLiteral("x"), QStringLiteral("131052-308T"));
        QString b2 = QStringLiteral("ESSESESS");
        SEPA_Tilisiirto_MaksuSepa(f, {}, {}, {}, {}, {}, {}, 10, b2, {}, QStringLiteral("N"), {}, QStringLiteral("Tukholma"),
                                  QStringLiteral("SE"), QStringLiteral("SE4550000000058398257466"), {}, {}, {},
                                  QStringLiteral("RF18539007547034"));
        ASSERT_TRUE(SEPA_Tilisiirto_KotimaanMaksuLopetaEra(f));
        ASSERT_TRUE(SEPA_Tilisiirto_KotimaanMaksuAloitaEra(f, QDate(2025, 7, 1), QStringLiteral("0123456-7"),
                                                           QStringLiteral("FI2112345600000785"), QStringLiteral("NDEAFIHH"), 0,
                                                           b, {}, {}));
        ASSERT_TRUE(SEPA_Tilisiirto_KotimaanMaksu_YksiMaksu(f, {}, {}, {}, {}, 99, b, QStringLiteral("Vero"),
                                                            QStringLiteral("FI6416603000107212")));
        SEPA_Tilisiirto_VeroViite(f, QStringLiteral("12344"), QStringLiteral("ALV 1/2025"));
        // No separate call ends the payment here: this one closes the payment together with its
        // batch.
        ASSERT_TRUE(SEPA_Tilisiirto_KotimaanMaksuLopeta(f));
        ASSERT_TRUE(SEPA_Tilisiirto_Lopeta(f));
        ASSERT_TRUE(f.Sulje());
    }
    // Byte for byte as expected: layout, line ends, ids, amounts and escaping.
    for (const char* nimi : {"kotimaa.xml", "sepa.xml"}) {
        SCOPED_TRACE(nimi);
        // With this variable set, the expected files are rewritten from the current output and the
        // comparison then passes by itself. Look through the changed files before keeping them.
        if (qEnvironmentVariableIsSet("TAMLOR_KIRJOITA_ODOTETUT"))
            Kirjoita(QStringLiteral("odotetut/") + QLatin1String(nimi), Lue(polku(nimi)));
        // Identifiers run on from the first message to the second within the folder, so reordering
        // the calls above changes the expected bytes.
        EXPECT_EQ(Lue(polku(nimi)), Lue(QStringLiteral("odotetut/") + QLatin1String(nimi)));
    }
    // The merged file goes through the same model, which also proves that its header count covers
    // the transactions of both inputs.
    ASSERT_TRUE(SEPA_YhdisteleMaksutiedostot(polku("kotimaa.xml"), polku("sepa.xml"), polku("yhdessa.xml")));
    for (const char* nimi : {"kotimaa.xml", "sepa.xml", "yhdessa.xml"}) {
        SCOPED_TRACE(nimi);
        Sanoma(Puu(Lue(polku(nimi))));
    }

    // The check itself finds a wrong count, a bad BIC and an element out of order.
    const QByteArray hyva = Lue(polku("kotimaa.xml"));
    // Pairs of a text in the good message and its damaged replacement. The last pair swaps two
    // neighbouring elements, so both remain present and only their order is wrong.
    const std::vector<std::pair<QByteArray, QByteArray>> virheet = {
        {"<NbOfTxs>4</NbOfTxs>", "<NbOfTxs>5</NbOfTxs>"},
        {"<BIC>DEUTDEFF</BIC>", "<BIC>deut</BIC>"},
        {"<Grpg>MIXD</Grpg>", "<Grpg>XX</Grpg>"},
        {"<PmtMtd>TRF</PmtMtd>\r\n<ReqdExctnDt>2025-02-03</ReqdExctnDt>", "<ReqdExctnDt>2025-02-03</ReqdExctnDt>\r\n<PmtMtd>TRF</PmtMtd>"},
    };
    for (const auto& [mika, miksi] : virheet) {
        SCOPED_TRACE(mika.toStdString());
        // Guards against a pair that no longer matches the output: the message would then stay
        // undamaged and the next line would fail for a misleading reason.
        ASSERT_TRUE(hyva.contains(mika));
        // replace() changes the array in place, so each round damages a fresh copy.
        EXPECT_FALSE(Loydokset(Puu(QByteArray(hyva).replace(mika, miksi))).isEmpty());
    }
}

}  // namespace
