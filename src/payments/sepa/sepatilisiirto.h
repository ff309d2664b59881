#pragma once
// SEPA credit-transfer orders as ISO 20022 pain.001.001.02 messages.
//
// The caller opens a SepaTiedosto on a path, calls the operations in the
// order of the message and closes it with Sulje(). The message is built in
// memory by QXmlStreamWriter (which escapes every value) and written with an
// atomic save only when it is complete, so a failed or unfinished message
// never leaves a payment file and never replaces an older one. Each
// operation checks that the element it continues is the one open and fails
// otherwise; after any failure the file is not written.
//
// The group header's transaction count (NbOfTxs) and, where the header has
// one, its control sum (CtrlSum) are those of the message as written: the
// writer counts the CdtTrfTxInf elements and sums their InstdAmt amounts in
// whole cents, and puts the figures into the header when the file is closed,
// whatever the caller passed.
//
// Layout of the file: the declaration, then one element or end tag per line,
// no indentation, CR LF line ends, UTF-8.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QXmlStreamWriter>

#include <vector>

// Program-wide switches of the SEPA library.
// 1: the creditor's bank (CdtrAgt) is written for every transaction.
extern short gSepaAinaBic;
// "ok": names and free texts are written as they are in UTF-8; anything
// else: cleaned to the SEPA character set.
extern QString gSepaUtf8;

class SepaTiedosto {
public:
    explicit SepaTiedosto(const QString& polku);
    SepaTiedosto(const SepaTiedosto&) = delete;
    SepaTiedosto& operator=(const SepaTiedosto&) = delete;

    // Writes the file when the message is complete and nothing failed; true
    // when written.
    bool Sulje();
    QString Polku() const { return polku_; }
    bool Epaonnistunut() const { return epaonnistunut_; }

    // Building blocks, for the operations and the merge. They throw Virhe on
    // an element out of order.
    void Alku();                          // declaration and the Document start tag
    void Avaa(const QString& nimi);
    void Sulje(const QString& nimi);      // fails unless `nimi` is the open element
    void Elementti(const QString& nimi, const QString& arvo);
    void Attribuutti(const QString& nimi, const QString& arvo);
    void Merkit(const QString& teksti);   // text inside the open element
    void VaadiAuki(const QString& nimi) const;  // fails unless `nimi` is the open element
    QString AvoinElementti() const;
    void MerkitseEpaonnistuneeksi() { epaonnistunut_ = true; }

private:
    // A header figure filled in at the close: its bytes in the buffer.
    struct Paikka {
        qsizetype alku = -1, loppu = -1;
    };
    void PaikkaArvolle(Paikka& paikka, const QString& arvo);
    void Luettu(const QString& teksti);

    QString polku_;
    QByteArray puskuri_;
    Paikka nbOfTxs_, ctrlSum_;
    qint64 tapahtumia_ = 0;
    qint64 sentit_ = 0;
    bool summatLuettavia_ = true;
    QXmlStreamWriter xml_;
    std::vector<QString> auki_;
    bool aloitettu_ = false;
    bool valmis_ = false;
    bool epaonnistunut_ = false;
};

// Message header with the group header. `tapahtumia` is checked but the
// header gets the number of transactions the message holds when closed.
bool SEPA_Tilisiirto_Aloita(SepaTiedosto& f, qint64 tapahtumia, const QString& nimi, const QString& bkPtyId,
                            const QString& btchBookg);
// A payment-information block with its single transaction, up to CdtrAcct.
bool SEPA_Tilisiirto_KotimaanMaksuAloita(SepaTiedosto& f, const QDate& paiva, const QString& bkPtyId,
                                         const QString& tili, const QString& bic, double summa,
                                         QString& saajanBic, const QString& saajanNimi,
                                         const QString& saajanTili);
// A batch block start up to DbtrAgt (uses the first four values).
bool SEPA_Tilisiirto_KotimaanMaksuAloitaEra(SepaTiedosto& f, const QDate& paiva, const QString& bkPtyId,
                                            const QString& tili, const QString& bic, double summa,
                                            QString& saajanBic, const QString& saajanNimi,
                                            const QString& saajanTili);
// One transaction of a batch up to CdtrAcct (uses the last four values).
bool SEPA_Tilisiirto_KotimaanMaksu_YksiMaksu(SepaTiedosto& f, const QDate& paiva, const QString& bkPtyId,
                                             const QString& tili, const QString& bic, double summa,
                                             QString& saajanBic, const QString& saajanNimi,
                                             const QString& saajanTili);
// A batch block start with the SEPA service level; a non-empty salary marker
// adds the category purpose SALA. Failures are thrown to the caller.
void SEPA_Tilisiirto_AloitaEraSepa(SepaTiedosto& f, const QDate& paiva, const QString& nimi,
                                   const QString& bkPtyId, const QString& tili, const QString& bic,
                                   const QString& palkka = QString());
// One complete transaction of a batch. Failures are thrown to the caller.
void SEPA_Tilisiirto_MaksuSepa(SepaTiedosto& f, const QString& e1, const QString& e2, const QString& e3,
                               const QString& e4, const QString& e5, const QString& vapaaTeksti, double summa,
                               QString& saajanBic, const QString& e6, const QString& saajanNimi,
                               const QString& katu, const QString& kaupunki, const QString& maa,
                               const QString& saajanTili, const QString& e7, const QString& yksityinen = QString(),
                               const QString& hetu = QString(), const QString& viite = QString());
// Structured remittance with a Finnish or RF reference.
bool SEPA_Tilisiirto_KotimaanViite(SepaTiedosto& f, const QString& viite);
// Tax payment: purpose TAXS and the structured remittance. Throws.
void SEPA_Tilisiirto_VeroViite(SepaTiedosto& f, const QString& viite, const QString& lisatieto);
// Unstructured remittance; nothing for an empty text. Throw.
void SEPA_Tilisiirto_Viesti(SepaTiedosto& f, const QString& teksti);
void SEPA_Tilisiirto_Viesti2(SepaTiedosto& f, const QString& teksti);
bool SEPA_Tilisiirto_KotimaanMaksuLopetaYksiMaksu(SepaTiedosto& f);
bool SEPA_Tilisiirto_KotimaanMaksuLopetaEra(SepaTiedosto& f);
void SEPA_Tilisiirto_LopetaEra2(SepaTiedosto& f);  // throws
bool SEPA_Tilisiirto_KotimaanMaksuLopeta(SepaTiedosto& f);
bool SEPA_Tilisiirto_Lopeta(SepaTiedosto& f);

// "1234.50"; a negative or non-finite amount throws Virhe.
QString SEPA_Tilisiirto_Raha(double summa);
// "yyyy-mm-dd"; "" after a logged failure for an invalid date.
QString SEPA_Tilisiirto_Pvm(const QDate& paiva);
// Local date and time with the offset of that moment, "2025-01-31T14:15:02+02:00".
QString SEPA_Tilisiirto_Aikaleima();
// The BIC trimmed, or for a blank one the BIC of the account (fe_BIC).
QString SEPA_Tilisiirto_Bic(const QString& bic, const QString& tili);
