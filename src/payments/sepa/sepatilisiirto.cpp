/*
 * Builds a pain.001.001.02 credit transfer order piece by piece in a buffer and saves it at the
 * end if nothing failed. The operations run in a fixed order: Aloita, then for each block a start,
 * its transactions with a reference or message, and an end, then Lopeta and last
 * SepaTiedosto::Sulje(). SepaTiedosto keeps the stack of open elements, which enforces that order,
 * and counts transactions and cents for the header. Operations returning bool report a failure as
 * false and the void ones throw, but both mark the writer as failed, so one bad payment keeps the
 * whole order from being written.
 */
#include "payments/sepa/sepatilisiirto.h"

#include "common/pulma.h"
#include "common/tekstit.h"
#include "payments/identifiers/iban.h"
#include "payments/identifiers/sepateksti.h"
#include "payments/identifiers/tunnistepaiva.h"
#include "payments/sepa/sepatunnisteet.h"
#include "platform/db/virhe.h"
#include "platform/system/tekstitiedosto.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

// SaajanPankki tests for exactly 1; with other values the payee's bank is left out for Finnish
// accounts.
short gSepaAinaBic = 0;
// Compared exactly with "ok", which switches the character conversion in Teksti off. Other values
// keep it on.
QString gSepaUtf8;

namespace {

// Both the name of the message element and the tail of the namespace. Operations that start a
// block require this element to be the innermost open one.
const QString kPain = QStringLiteral("pain.001.001.02");
const QString kNimiavaruus = QStringLiteral("urn:iso:std:iso:20022:tech:xsd:pain.001.001.02");

// Maximum lengths of the schema's text types.
constexpr int kNimiPituus = 70;
constexpr int kKatuPituus = 70;
constexpr int kKaupunkiPituus = 35;
constexpr int kVapaaPituus = 140;

[[noreturn]] void Vaara(const QString& viesti)
{
    throw Virhe(virhe::VirheellinenProseduurinKutsu, viesti);
}

// A value as given, with control characters (which XML cannot hold) as blanks.
QString Arvo(const QString& teksti)
{
    QString tulos = teksti;
    for (QChar& c : tulos) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || u == 0xFFFE || u == 0xFFFF)
            c = QLatin1Char(' ');
    }
    return tulos;
}

QString OikeaTrim(const QString& teksti)
{
    qsizetype n = teksti.size();
    while (n > 0 && teksti.at(n - 1).isSpace())
        --n;
    return teksti.left(n);
}

// A name, address or free text: the SEPA character set (unless "ok"),
// control characters as blanks, right-trimmed and cut to the schema's length.
QString Teksti(const QString& teksti, int pituus)
{
    QString t = gSepaUtf8 == QLatin1String("ok") ? teksti : SepaMerkeiksi(teksti);
    // Trimmed again after the cut, because the cut can leave a blank at the end: if the 70th
    // character of a name is a blank, 69 or fewer remain. The cut follows the conversion so that
    // the limit holds for the text actually written.
    return OikeaTrim(OikeaTrim(Arvo(t)).left(pituus));
}

// An identifier (IBAN, BIC, reference) as the bank reads it: blanks
// removed, then letters and digits only. Anything else (a tab, a line end, a
// non-breaking or other space, a hyphen) fails the operation, so only the
// clean form ever reaches a payment file.
QString Tunniste(const QString& teksti, const QString& mika)
{
    const QString t = fe_IlmanValilyonteja(teksti);
    // The ranges are plain A to Z, so letters such as Ä are refused as well. An empty identifier
    // passes, since there is nothing to test.
    for (const QChar c : t)
        if (!OnNumero(c) && (c < QLatin1Char('A') || c > QLatin1Char('Z')) && (c < QLatin1Char('a') || c > QLatin1Char('z')))
            Vaara(QStringLiteral("%1 saa sisältää vain kirjaimia ja numeroita.").arg(mika));
    return t;
}

QString Tili(const QString& tili)
{
    return Tunniste(tili, QStringLiteral("Tilinumero"));
}

// An empty value leaves the element out altogether instead of writing an empty one.
void ValinnainenTeksti(SepaTiedosto& f, const QString& nimi, const QString& teksti)
{
    if (!teksti.isEmpty())
        f.Elementti(nimi, teksti);
}

// Runs an operation that reports by its return value. The mark on the writer outlives the call, so
// a caller that ignores the false still cannot save the order.
template <class F>
bool Kirjattu(SepaTiedosto& f, long vaihe, const QString& rutiini, F&& runko)
{
    const bool ok = Suojaa(vaihe, QStringLiteral("SEPA"), rutiini, std::forward<F>(runko));
    if (!ok)
        f.MerkitseEpaonnistuneeksi();
    return ok;
}

// The counterpart of Kirjattu for operations that throw: the writer is marked first and the same
// exception then goes on to the caller.
template <class F>
void Heitetty(SepaTiedosto& f, F&& runko)
{
    try {
        std::forward<F>(runko)();
    } catch (...) {
        f.MerkitseEpaonnistuneeksi();
        throw;
    }
}

void Tilielementti(SepaTiedosto& f, const QString& nimi, const QString& tili)
{
    f.Avaa(nimi);
    f.Avaa(QStringLiteral("Id"));
    f.Elementti(QStringLiteral("IBAN"), Tili(tili));
    f.Sulje(QStringLiteral("Id"));
    f.Sulje(nimi);
}

void Pankkielementti(SepaTiedosto& f, const QString& nimi, const QString& bic)
{
    f.Avaa(nimi);
    f.Avaa(QStringLiteral("FinInstnId"));
    // The value is checked when its parents are already open, so a bad BIC leaves them open in the
    // buffer. The failure mark set by the surrounding operation keeps such a buffer from being
    // saved.
    f.Elementti(QStringLiteral("BIC"), Tunniste(bic, QStringLiteral("BIC")));
    f.Sulje(QStringLiteral("FinInstnId"));
    f.Sulje(nimi);
}

void OrgId(SepaTiedosto& f, const QString& bkPtyId)
{
    f.Avaa(QStringLiteral("Id"));
    f.Avaa(QStringLiteral("OrgId"));
    f.Elementti(QStringLiteral("BkPtyId"), Arvo(bkPtyId));
    f.Sulje(QStringLiteral("OrgId"));
    f.Sulje(QStringLiteral("Id"));
}

// The creditor's bank: written for an account outside Finland, or for every
// account when gSepaAinaBic is 1. The ISO schema asks for CdtrAgt in every
// transaction, but a Finnish account's bank is known from the account and
// the banks accept the order without it, so it is left out for those.
void SaajanPankki(SepaTiedosto& f, QString& bic, const QString& tili)
{
    if (gSepaAinaBic != 1 && Tili(tili).toUpper().startsWith(QLatin1String("FI")))
        return;
    bic = SEPA_Tilisiirto_Bic(bic, Tili(tili));
    // If no BIC is found the element is left out, and the payment still goes on.
    if (!bic.isEmpty())
        Pankkielementti(f, QStringLiteral("CdtrAgt"), bic);
}

// EndToEndId is written for every transaction, so a missing id is replaced by the standard's own
// word for it.
QString PaatosTunniste(const QString& id)
{
    return id.isEmpty() ? QStringLiteral("NOTPROVIDED") : Arvo(id);
}

void Summa(SepaTiedosto& f, double summa)
{
    const QString raha = SEPA_Tilisiirto_Raha(summa);
    f.Avaa(QStringLiteral("Amt"));
    f.Avaa(QStringLiteral("InstdAmt"));
    f.Attribuutti(QStringLiteral("Ccy"), QStringLiteral("EUR"));
    // The empty name fills InstdAmt, which had to be opened separately to get its currency
    // attribute. Elementti also closes it, which leaves just Amt to close.
    f.Elementti(QString(), raha);
    f.Sulje(QStringLiteral("Amt"));
}

// The block start up to DbtrAgt; the debtor's name only in the SEPA batch.
QString Lohkonalku(SepaTiedosto& f, const QDate& paiva, const QString* nimi, const QString& bkPtyId,
                const QString& tili, const QString& bic, const QString* palkka)
{
    // A block can start only directly below the message element, so starting one inside another
    // unfinished block fails.
    f.VaadiAuki(kPain);
    const QString pvm = SEPA_Tilisiirto_Pvm(paiva);
    // The date function reports a bad date as an empty text. It is tested before the id is
    // fetched, so a bad date uses up no id.
    if (pvm.isEmpty())
        Vaara(QStringLiteral("Virheellinen eräpäivä."));
    const QString p = SEPA_Tilisiirto_VapaaPmtInfId();
    f.Avaa(QStringLiteral("PmtInf"));
    ValinnainenTeksti(f, QStringLiteral("PmtInfId"), Arvo(p));
    f.Elementti(QStringLiteral("PmtMtd"), QStringLiteral("TRF"));
    if (palkka) {
        f.Avaa(QStringLiteral("PmtTpInf"));
        f.Avaa(QStringLiteral("SvcLvl"));
        f.Elementti(QStringLiteral("Cd"), QStringLiteral("SEPA"));
        f.Sulje(QStringLiteral("SvcLvl"));
        if (!palkka->isEmpty())
            f.Elementti(QStringLiteral("CtgyPurp"), QStringLiteral("SALA"));
        f.Sulje(QStringLiteral("PmtTpInf"));
    }
    f.Elementti(QStringLiteral("ReqdExctnDt"), pvm);
    f.Avaa(QStringLiteral("Dbtr"));
    if (nimi)
        ValinnainenTeksti(f, QStringLiteral("Nm"), Teksti(*nimi, kNimiPituus));
    OrgId(f, bkPtyId);
    f.Sulje(QStringLiteral("Dbtr"));
    Tilielementti(f, QStringLiteral("DbtrAcct"), tili);
    Pankkielementti(f, QStringLiteral("DbtrAgt"), bic);
    return p;
}

// A transaction from CdtTrfTxInf up to CdtrAcct.
void Tapahtuma(SepaTiedosto& f, const QString& id, double summa, QString& saajanBic, const QString& saajanNimi,
               const QString& saajanTili)
{
    f.Avaa(QStringLiteral("CdtTrfTxInf"));
    f.Avaa(QStringLiteral("PmtId"));
    f.Elementti(QStringLiteral("EndToEndId"), PaatosTunniste(id));
    f.Sulje(QStringLiteral("PmtId"));
    Summa(f, summa);
    SaajanPankki(f, saajanBic, saajanTili);
    f.Avaa(QStringLiteral("Cdtr"));
    ValinnainenTeksti(f, QStringLiteral("Nm"), Teksti(saajanNimi, kNimiPituus));
    f.Sulje(QStringLiteral("Cdtr"));
    Tilielementti(f, QStringLiteral("CdtrAcct"), saajanTili);
}

void Viite(SepaTiedosto& f, const QString& viite, const QString* lisatieto)
{
    f.Avaa(QStringLiteral("RmtInf"));
    f.Avaa(QStringLiteral("Strd"));
    f.Avaa(QStringLiteral("CdtrRefInf"));
    f.Avaa(QStringLiteral("CdtrRefTp"));
    f.Elementti(QStringLiteral("Cd"), QStringLiteral("SCOR"));
    const QString puhdas = Tunniste(viite, QStringLiteral("Viite"));
    // "rf18 1234" becomes "rf181234", which counts as an international reference and gets the
    // issuer ISO. A reference of digits gets no issuer. The letter case is written as given.
    if (puhdas.toUpper().startsWith(QLatin1String("RF")))
        f.Elementti(QStringLiteral("Issr"), QStringLiteral("ISO"));
    f.Sulje(QStringLiteral("CdtrRefTp"));
    ValinnainenTeksti(f, QStringLiteral("CdtrRef"), puhdas);
    f.Sulje(QStringLiteral("CdtrRefInf"));
    // The additional text is cut to length but does not go through the SEPA character conversion,
    // unlike the free text in Vapaa.
    if (lisatieto)
        ValinnainenTeksti(f, QStringLiteral("AddtlRmtInf"), Arvo(*lisatieto).left(kVapaaPituus));
    f.Sulje(QStringLiteral("Strd"));
    f.Sulje(QStringLiteral("RmtInf"));
}

void Vapaa(SepaTiedosto& f, const QString& teksti)
{
    const QString t = Teksti(teksti, kVapaaPituus);
    // Tested after cleaning, so a message of mere blanks writes no RmtInf at all.
    if (t.isEmpty())
        return;
    f.Avaa(QStringLiteral("RmtInf"));
    f.Elementti(QStringLiteral("Ustrd"), t);
    f.Sulje(QStringLiteral("RmtInf"));
}

}  // namespace

// ---------------------------------------------------------------- writer object

SepaTiedosto::SepaTiedosto(const QString& polku) : polku_(polku), xml_(&puskuri_)
{
    // With the indent at zero the elements go on lines of their own without leading blanks.
    xml_.setAutoFormatting(true);
    xml_.setAutoFormattingIndent(0);
}

void SepaTiedosto::Alku()
{
    if (aloitettu_)
        Vaara(QStringLiteral("Maksusanoma on jo aloitettu."));
    // Set before the first element, because Avaa refuses to open anything in a message that has
    // not started.
    aloitettu_ = true;
    xml_.writeStartDocument();
    Avaa(QStringLiteral("Document"));
    xml_.writeAttribute(QStringLiteral("xmlns"), kNimiavaruus);
    xml_.writeAttribute(QStringLiteral("xmlns:xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    xml_.writeAttribute(QStringLiteral("xsi:schemaLocation"), kNimiavaruus + QStringLiteral(" pain.001.001.02.xsd"));
}

void SepaTiedosto::Avaa(const QString& nimi)
{
    if (!aloitettu_ || valmis_)
        Vaara(QStringLiteral("Elementti %1 maksusanoman ulkopuolella.").arg(nimi));
    // Counted here, where all transactions are opened, so the header figure follows what was
    // written and not what the caller announced.
    if (nimi == QLatin1String("CdtTrfTxInf"))
        ++tapahtumia_;
    xml_.writeStartElement(nimi);
    auki_.push_back(nimi);
}

// Writes the value of the element just opened and remembers where its bytes
// lie. The writer writes into the buffer as it goes; an empty text closes the
// start tag first.
void SepaTiedosto::PaikkaArvolle(Paikka& paikka, const QString& arvo)
{
    xml_.writeCharacters(QString());
    // Positions are in bytes of the buffer, not characters, so they can be used directly in the
    // replacement in Sulje().
    paikka.alku = puskuri_.size();
    xml_.writeCharacters(arvo);
    paikka.loppu = puskuri_.size();
}

// An amount of a transaction, added to the control sum in whole cents.
void SepaTiedosto::Luettu(const QString& teksti)
{
    // "12" gives 1200 cents, "12.5" is padded to "50" and gives 1250, and "12.05" gives 1205.
    // Fifteen digits before the point keep one amount times 100 within 64 bits.
    static const QRegularExpression kRaha(QStringLiteral("^(\\d{1,15})(?:\\.(\\d{1,2}))?$"));
    const QRegularExpressionMatch m = kRaha.match(teksti.trimmed());
    if (!m.hasMatch()) {
        // One amount that cannot be read spoils the total for good, and a control sum in the
        // header then keeps the value it was written with.
        summatLuettavia_ = false;
        return;
    }
    const QString des = m.captured(2).leftJustified(2, QLatin1Char('0'));
    sentit_ += m.captured(1).toLongLong() * 100 + des.toLongLong();
}

// This guards the order of calls: an operation names the element it expects to be innermost, and
// anything else is a failure.
void SepaTiedosto::VaadiAuki(const QString& nimi) const
{
    if (AvoinElementti() != nimi)
        Vaara(QStringLiteral("Maksusanoman järjestys: odotettiin avointa elementtiä %1, auki on \"%2\".")
                  .arg(nimi, AvoinElementti()));
}

QString SepaTiedosto::AvoinElementti() const
{
    return auki_.empty() ? QString() : auki_.back();
}

void SepaTiedosto::Sulje(const QString& nimi)
{
    VaadiAuki(nimi);
    xml_.writeEndElement();
    auki_.pop_back();
    // Closing the outermost element completes the message. After that Avaa refuses further
    // elements and Sulje() is willing to save.
    if (auki_.empty()) {
        xml_.writeEndDocument();
        valmis_ = true;
    }
}

// Writes the value as it is given, so callers clean it with Arvo, Teksti or Tunniste first. With
// an empty name an element must already be open, as that one is filled and closed.
void SepaTiedosto::Elementti(const QString& nimi, const QString& arvo)
{
    // An empty name fills the element opened last (one with attributes).
    const bool ryhma = AvoinElementti() == QLatin1String("GrpHdr");
    if (!nimi.isEmpty()) {
        Avaa(nimi);
    }
    if (ryhma && nimi == QLatin1String("NbOfTxs"))
        PaikkaArvolle(nbOfTxs_, arvo);
    else if (ryhma && nimi == QLatin1String("CtrlSum"))
        PaikkaArvolle(ctrlSum_, arvo);
    else
        xml_.writeCharacters(arvo);
    // Catches the amount both when InstdAmt is named here and when it was opened earlier for its
    // attribute.
    if (AvoinElementti() == QLatin1String("InstdAmt"))
        Luettu(arvo);
    xml_.writeEndElement();
    auki_.pop_back();
}

// Works only right after Avaa, before the element has any content.
void SepaTiedosto::Attribuutti(const QString& nimi, const QString& arvo)
{
    xml_.writeAttribute(nimi, Arvo(arvo));
}

void SepaTiedosto::Merkit(const QString& teksti)
{
    if (AvoinElementti() == QLatin1String("InstdAmt"))
        Luettu(teksti);
    xml_.writeCharacters(Arvo(teksti));
}

// Saves the order and returns true, or returns false without touching the target when the message
// is unfinished, an operation has failed or the XML writer reports an error.
bool SepaTiedosto::Sulje()
{
    if (!valmis_ || epaonnistunut_ || xml_.hasError())
        return false;
    // The figures are put into a copy, so the recorded positions remain valid for the buffer
    // itself.
    QByteArray tavut = puskuri_;
    // The header's figures from the transactions written; the later one first,
    // so the earlier position still holds.
    auto korvaa = [&](const Paikka& p, const QString& arvo) {
        if (p.alku >= 0)
            tavut.replace(p.alku, p.loppu - p.alku, arvo.toUtf8());
    };
    // 123405 cents become "1234.05"; without the padding the 5 would read as fifty cents.
    const QString summa = QStringLiteral("%1.%2").arg(sentit_ / 100).arg(sentit_ % 100, 2, 10, QLatin1Char('0'));
    const bool ctrlEnsin = ctrlSum_.alku > nbOfTxs_.alku;
    if (ctrlEnsin && summatLuettavia_)
        korvaa(ctrlSum_, summa);
    // If the caller announced 7 payments and 5 were written, the header says 5.
    korvaa(nbOfTxs_, QString::number(tapahtumia_));
    if (!ctrlEnsin && summatLuettavia_)
        korvaa(ctrlSum_, summa);
    // Line ends are first brought to a single form, so that an existing pair does not get a second
    // carriage return. This has to follow the replacements above, because it shifts the byte
    // positions.
    tavut.replace("\r\n", "\n");
    tavut.replace("\n", "\r\n");
    KirjoitaTavut(polku_, tavut);
    return true;
}

// ---------------------------------------------------------------- operations

bool SEPA_Tilisiirto_Aloita(SepaTiedosto& f, qint64 tapahtumia, const QString& nimi, const QString& bkPtyId,
                            const QString& btchBookg)
{
    // The id and the time are fetched before Alku, so a missing id fails before anything is
    // written. The count given here holds the place of the real one. The message element stays
    // open for the blocks.
    return Kirjattu(f, 6007, QStringLiteral("SEPA_Tilisiirto_Aloita"), [&] {
        if (tapahtumia < 0 || tapahtumia > std::numeric_limits<int>::max())
            Vaara(QStringLiteral("Virheellinen maksujen määrä %1.").arg(tapahtumia));
        const QString id = SEPA_Tilisiirto_VapaaMsgId();
        if (id.isEmpty())
            Vaara(QStringLiteral("Sanomatunnusta ei saatu."));
        const QString aika = SEPA_Tilisiirto_Aikaleima();
        f.Alku();
        f.Avaa(kPain);
        f.Avaa(QStringLiteral("GrpHdr"));
        f.Elementti(QStringLiteral("MsgId"), Arvo(id));
        f.Elementti(QStringLiteral("CreDtTm"), aika);
        ValinnainenTeksti(f, QStringLiteral("BtchBookg"), Arvo(btchBookg));
        f.Elementti(QStringLiteral("NbOfTxs"), QString::number(tapahtumia));
        f.Elementti(QStringLiteral("Grpg"), QStringLiteral("MIXD"));
        f.Avaa(QStringLiteral("InitgPty"));
        ValinnainenTeksti(f, QStringLiteral("Nm"), Teksti(nimi, kNimiPituus));
        OrgId(f, bkPtyId);
        f.Sulje(QStringLiteral("InitgPty"));
        f.Sulje(QStringLiteral("GrpHdr"));
    });
}

// Starts a block with one payment and leaves both the block and the transaction open. A reference
// or message may follow, and SEPA_Tilisiirto_KotimaanMaksuLopeta closes the two.
bool SEPA_Tilisiirto_KotimaanMaksuAloita(SepaTiedosto& f, const QDate& paiva, const QString& bkPtyId,
                                         const QString& tili, const QString& bic, double summa,
                                         QString& saajanBic, const QString& saajanNimi,
                                         const QString& saajanTili)
{
    return Kirjattu(f, 6013, QStringLiteral("SEPA_Tilisiirto_KotimaanMaksuAloita"), [&] {
        f.VaadiAuki(kPain);
        SEPA_Tilisiirto_Raha(summa);  // a bad amount fails before an id is drawn
        // The block's only transaction carries the block's id end to end.
        const QString p = Lohkonalku(f, paiva, nullptr, bkPtyId, tili, bic, nullptr);
        Tapahtuma(f, p, summa, saajanBic, saajanNimi, saajanTili);
    });
}

// Opens a block for several payments and uses neither the amount nor the payee. They come with
// SEPA_Tilisiirto_KotimaanMaksu_YksiMaksu, once for each payment.
bool SEPA_Tilisiirto_KotimaanMaksuAloitaEra(SepaTiedosto& f, const QDate& paiva, const QString& bkPtyId,
                                            const QString& tili, const QString& bic, double,
                                            QString&, const QString&, const QString&)
{
    return Kirjattu(f, 6901, QStringLiteral("SEPA_Tilisiirto_KotimaanMaksu_YksiMaksu"),
                    [&] { Lohkonalku(f, paiva, nullptr, bkPtyId, tili, bic, nullptr); });
}

bool SEPA_Tilisiirto_KotimaanMaksu_YksiMaksu(SepaTiedosto& f, const QDate&, const QString&, const QString&,
                                             const QString&, double summa, QString& saajanBic,
                                             const QString& saajanNimi, const QString& saajanTili)
{
    // The date and the debtor were given when the block was opened, so those arguments are ignored
    // here. Each payment gets an id of its own, unlike the single payment block, which reuses the
    // block's id.
    return Kirjattu(f, 6902, QStringLiteral("SEPA_Tilisiirto_KotimaanMaksu_YksiMaksu"), [&] {
        f.VaadiAuki(QStringLiteral("PmtInf"));
        SEPA_Tilisiirto_Raha(summa);
        Tapahtuma(f, SEPA_Tilisiirto_VapaaPmtInfId(), summa, saajanBic, saajanNimi, saajanTili);
    });
}

void SEPA_Tilisiirto_AloitaEraSepa(SepaTiedosto& f, const QDate& paiva, const QString& nimi,
                                   const QString& bkPtyId, const QString& tili, const QString& bic,
                                   const QString& palkka)
{
    // Both pointers are non-null here, so PmtTpInf with the SEPA service level is written even
    // when palkka is empty.
    Heitetty(f, [&] { Lohkonalku(f, paiva, &nimi, bkPtyId, tili, bic, &palkka); });
}

// Writes one whole transaction, from opening to closing, within a block opened by
// SEPA_Tilisiirto_AloitaEraSepa. No separate reference, message or closing call is needed.
void SEPA_Tilisiirto_MaksuSepa(SepaTiedosto& f, const QString&, const QString&, const QString&, const QString&,
                               const QString&, const QString& vapaaTeksti, double summa, QString& saajanBic,
                               const QString&, const QString& saajanNimi, const QString& katu,
                               const QString& kaupunki, const QString& maa, const QString& saajanTili,
                               const QString&, const QString& yksityinen, const QString& hetu,
                               const QString& viite)
{
    Heitetty(f, [&] {
        f.VaadiAuki(QStringLiteral("PmtInf"));
        // Formatted here so that a bad amount fails before an id is fetched and an element opened;
        // Summa formats it again for writing.
        const QString raha = SEPA_Tilisiirto_Raha(summa);
        const QString e = SEPA_Tilisiirto_VapaaPmtInfId();
        f.Avaa(QStringLiteral("CdtTrfTxInf"));
        f.Avaa(QStringLiteral("PmtId"));
        f.Elementti(QStringLiteral("EndToEndId"), PaatosTunniste(e));
        f.Sulje(QStringLiteral("PmtId"));
        Summa(f, summa);
        f.Elementti(QStringLiteral("ChrgBr"), QStringLiteral("SLEV"));
        SaajanPankki(f, saajanBic, saajanTili);
        f.Avaa(QStringLiteral("Cdtr"));
        ValinnainenTeksti(f, QStringLiteral("Nm"), Teksti(saajanNimi, kNimiPituus));
        // One filled address field is enough to open the address, and the country then always
        // follows: a town alone gets the country FI.
        if (!katu.trimmed().isEmpty() || !kaupunki.trimmed().isEmpty() || !maa.trimmed().isEmpty()) {
            f.Avaa(QStringLiteral("PstlAdr"));
            ValinnainenTeksti(f, QStringLiteral("StrtNm"), Teksti(katu, kKatuPituus));
            ValinnainenTeksti(f, QStringLiteral("TwnNm"), Teksti(kaupunki, kKaupunkiPituus));
            f.Elementti(QStringLiteral("Ctry"), maa.trimmed().isEmpty() ? QStringLiteral("FI") : Arvo(maa));
            f.Sulje(QStringLiteral("PstlAdr"));
        }
        // yksityinen serves just as a switch; the value written is hetu.
        if (!yksityinen.isEmpty()) {
            f.Avaa(QStringLiteral("Id"));
            f.Avaa(QStringLiteral("PrvtId"));
            f.Elementti(QStringLiteral("SclSctyNb"), Arvo(hetu));
            f.Sulje(QStringLiteral("PrvtId"));
            f.Sulje(QStringLiteral("Id"));
        }
        f.Sulje(QStringLiteral("Cdtr"));
        Tilielementti(f, QStringLiteral("CdtrAcct"), saajanTili);
        // The reference wins: when one is given, the free text is not written.
        if (!viite.isEmpty())
            Viite(f, viite, nullptr);
        else
            Vapaa(f, vapaaTeksti);
        f.Sulje(QStringLiteral("CdtTrfTxInf"));
        Q_UNUSED(raha);
    });
}

bool SEPA_Tilisiirto_KotimaanViite(SepaTiedosto& f, const QString& viite)
{
    return Kirjattu(f, 6014, QStringLiteral("SEPA_Tilisiirto_KotimaanViite"), [&] {
        f.VaadiAuki(QStringLiteral("CdtTrfTxInf"));
        Viite(f, viite, nullptr);
    });
}

void SEPA_Tilisiirto_VeroViite(SepaTiedosto& f, const QString& viite, const QString& lisatieto)
{
    Heitetty(f, [&] {
        f.VaadiAuki(QStringLiteral("CdtTrfTxInf"));
        // The purpose goes before the remittance information, as the schema's order requires.
        f.Avaa(QStringLiteral("Purp"));
        f.Elementti(QStringLiteral("Cd"), QStringLiteral("TAXS"));
        f.Sulje(QStringLiteral("Purp"));
        Viite(f, viite, &lisatieto);
    });
}

void SEPA_Tilisiirto_Viesti(SepaTiedosto& f, const QString& teksti)
{
    Heitetty(f, [&] {
        f.VaadiAuki(QStringLiteral("CdtTrfTxInf"));
        Vapaa(f, teksti);
    });
}

void SEPA_Tilisiirto_Viesti2(SepaTiedosto& f, const QString& teksti)
{
    SEPA_Tilisiirto_Viesti(f, teksti);
}

bool SEPA_Tilisiirto_KotimaanMaksuLopetaYksiMaksu(SepaTiedosto& f)
{
    // The block stays open, so another payment or the end of the block can follow.
    return Kirjattu(f, 6903, QStringLiteral("SEPA_Tilisiirto_KotimaanMaksuLopetaYksiMaksu"),
                    [&] { f.Sulje(QStringLiteral("CdtTrfTxInf")); });
}

bool SEPA_Tilisiirto_KotimaanMaksuLopetaEra(SepaTiedosto& f)
{
    // Fails if a transaction is still open, because PmtInf is then not the innermost element.
    return Kirjattu(f, 6904, QStringLiteral("SEPA_Tilisiirto_KotimaanMaksuLopetaEra"),
                    [&] { f.Sulje(QStringLiteral("PmtInf")); });
}

void SEPA_Tilisiirto_LopetaEra2(SepaTiedosto& f)
{
    Heitetty(f, [&] { f.Sulje(QStringLiteral("PmtInf")); });
}

bool SEPA_Tilisiirto_KotimaanMaksuLopeta(SepaTiedosto& f)
{
    return Kirjattu(f, 6015, QStringLiteral("SEPA_Tilisiirto_KotimaanMaksuLopeta"), [&] {
        // Innermost first; the other order would fail the check in Sulje.
        f.Sulje(QStringLiteral("CdtTrfTxInf"));
        f.Sulje(QStringLiteral("PmtInf"));
    });
}

bool SEPA_Tilisiirto_Lopeta(SepaTiedosto& f)
{
    return Kirjattu(f, 6016, QStringLiteral("SEPA_Tilisiirto_Lopeta"), [&] {
        f.Sulje(kPain);
        // This empties the stack of open elements and completes the message. If it is left undone,
        // SepaTiedosto::Sulje() saves nothing.
        f.Sulje(QStringLiteral("Document"));
    });
}

// ---------------------------------------------------------------- formats

QString SEPA_Tilisiirto_Raha(double summa)
{
    // Infinity and not-a-number are refused along with negative amounts. Zero is accepted.
    if (!std::isfinite(summa) || summa < 0)
        throw Virhe(virhe::VirheellinenProseduurinKutsu, QStringLiteral("Virheellinen maksun summa."));
    QString t = QString::number(summa, 'f', 2);
    // A negative zero is not below zero, so it passes the test above and would otherwise be
    // written with a minus sign.
    if (t == QLatin1String("-0.00"))
        t = QStringLiteral("0.00");
    return t;
}

// An invalid date gives an empty text instead of an exception to the caller, so callers must test
// the result.
QString SEPA_Tilisiirto_Pvm(const QDate& paiva)
{
    QString tulos;
    Suojaa(6011, QStringLiteral("SEPA"), QStringLiteral("SEPA_Tilisiirto_Pvm"), [&] {
        if (!paiva.isValid())
            throw Virhe(virhe::TyyppiEiSovi, QStringLiteral("Virheellinen päivämäärä."));
        tulos = paiva.toString(QStringLiteral("yyyy-MM-dd"));
    });
    return tulos;
}

QString SEPA_Tilisiirto_Aikaleima()
{
    QString tulos;
    Suojaa(6009, QStringLiteral("SEPA"), QStringLiteral("SEPA_Tilisiirto_Aikaleima"), [&] {
        const QDateTime nyt = SepaNyt();
        const int siirto = nyt.offsetFromUtc();
        // The offset is split as a positive number of minutes and the sign is added separately:
        // 7200 seconds give 120 and "+02:00", while -12600 give 210 and "-03:30".
        const int a = std::abs(siirto) / 60;
        tulos = nyt.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"))
                + (siirto < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                + QStringLiteral("%1:%2").arg(a / 60, 2, 10, QLatin1Char('0')).arg(a % 60, 2, 10, QLatin1Char('0'));
    });
    return tulos;
}

// A BIC given by the caller is used with its outer blanks removed and is not compared with the
// account. The account is consulted only when none is given, and must then pass the check in Tili.
QString SEPA_Tilisiirto_Bic(const QString& bic, const QString& tili)
{
    const QString t = fe_IlmanReunavalilyonteja(bic);
    if (!t.isEmpty())
        return t;
    return fe_BIC(Tili(tili), 0);
}
