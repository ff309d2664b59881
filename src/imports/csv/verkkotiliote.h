#pragma once
// Account statement text copied from an online bank, read into journal rows:
// OP's browser statement, OP's CSV export and the browser statements of
// Aktia and Handelsbanken. The readers are pure: text and choices in, a
// batch of rows (bank account on one side, the first matching rule's account
// or "????" on the other) or the line that could not be read out.
#include "imports/tuontiera.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace verkkotiliote {

enum class Kirjaimet { Erisnimi, Pieniksi, Isoiksi, EiMuunneta };
enum class Laskunumero { EiMitaan, KokoViite, ViitteenMerkista, ViitteenLopusta, IlmanTarkistetta };

struct Asetukset {
    // The bank's ledger account: found from the statement's account line
    // through `etsiPankkiTili` (machine form → ledger account, "?pt?" when
    // unknown), or the fixed account of the lowest chosen option.
    bool tunnistaen = true;
    QString kiinteaTili;
    std::function<QString(const QString& konetili)> etsiPankkiTili;
    // OP CSV with `tunnistaen`: the account the user gave when asked.
    QString opCsvTili;

    std::array<QString, 15> selitteet, tilit;  // text rules
    std::array<QString, 14> korvattavat, korvaavat;  // replacements, in order
    Kirjaimet kirjaimet = Kirjaimet::Erisnimi;
    bool arvopaiva = false;  // value date instead of booking date (OP browser)
    Laskunumero laskunumero = Laskunumero::EiMitaan;
    int viitteenAlusta = 1, viitteenAlustaMerkkia = 0, viitteenLopustaMerkkia = 0;
    QString tositelaji, kustannuspaikka;
    QString vuosi;          // the year of the Aktia and Handelsbanken dates
    bool opCsvSarake6 = true;  // OP CSV text from field 6 (else 5)

    Asetukset();  // the replacement pairs restoring letters lost as "?"
};

// The transaction-line detectors of the layouts.
bool fe_tapriviOp(const QString& rivi);
bool fe_tapriviAktia(const QString& rivi);
bool fe_tapriviHandels(const QString& rivi);
bool fe_taprivi(const QString& rivi);

// The replacements in order, then the letter case.
QString KasitteleTeksti(const QString& teksti, const Asetukset& a);
// The account of the first rule whose text occurs in `aihe` (case-blind), else "????".
QString Vastatili(const QString& aihe, const Asetukset& a);
// The invoice number a deposit takes from its reference.
QString LaskunumeroViitteesta(const QString& viite, const Asetukset& a);

// The three layouts. `ekaNumero` is the first voucher number (the journal's
// last number + 1); the rows are numbered on from it. A line whose amount
// cannot be read (too large a number) is a TuontiVirhe naming the line.
Lukutulos LueOp(const QString& teksti, const Asetukset& a, long ekaNumero);
Lukutulos LueOpCsv(const QString& teksti, const Asetukset& a, long ekaNumero);
Lukutulos LueAktiaHandels(const QString& teksti, const Asetukset& a, long ekaNumero);

}  // namespace verkkotiliote
