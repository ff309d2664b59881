/*
 * Fills empty account, IBAN and BIC fields by walking a recordset once. The three public functions
 * differ only in the target field and in the callback that computes the new values; kayLapi owns
 * the walk and the edit, update and cancel steps around each callback.
 */
#include "payments/identifiers/ibankentat.h"

#include "common/pulma.h"
#include "common/tekstit.h"
#include "payments/identifiers/iban.h"
#include "payments/identifiers/pankkitili.h"
#include "platform/db/tietue.h"
#include "platform/forms/tiimalasi.h"

#include <functional>

namespace {
QString teksti(const Tietue& rs, const QString& kentta)
{
    const QVariant arvo = rs.Arvo(kentta);
    return arvo.isNull() ? QString() : arvo.toString();
}

// Walks the recordset from its first record and calls `tayta` on each record
// whose `kohde` field is empty.
void kayLapi(Tietue& rs, long vaihe, const QString& rutiini, const QString& kohde,
             const std::function<void()>& tayta)
{
    Suojaa(vaihe, QStringLiteral("SEPA"), rutiini, [&] {
        // Both ends at once means an empty recordset, where there is no first record to move to.
        if (rs.Eof() && rs.Bof())
            return;
        Tiimalasi tiimalasi;
        rs.MoveFirst();
        while (!rs.Eof()) {
            if (teksti(rs, kohde).trimmed().isEmpty()) {
                rs.Edit();
                // A failure in the callback or in Update cancels the open edit before the
                // exception goes on to Suojaa, so no record is left half edited.
                try {
                    tayta();
                    rs.Update();
                } catch (...) {
                    rs.CancelUpdate();
                    throw;
                }
            }
            rs.MoveNext();
        }
    });
}

// Cuts the country letters and check digits before removing blanks: "FI21 1234 5600 0007 85" gives
// "12345600000785".
QString ibanHanta(const Tietue& rs, const QString& ibanKentta)
{
    return fe_IlmanValilyonteja(teksti(rs, ibanKentta).mid(4));
}
}

void SEPA_IBANista_Tilikenttaan(Tietue& rs, const QString& ibanKentta, const QString& tiliKentta)
{
    kayLapi(rs, 6026, QStringLiteral("SEPA_IBANista_Tilikenttaan"), tiliKentta,
            [&] { rs.AsetaArvo(tiliKentta, fe_selvatili(ibanHanta(rs, ibanKentta))); });
}

void SEPA_IBANista_BICkenttaan(Tietue& rs, const QString& ibanKentta, const QString& bicKentta)
{
    kayLapi(rs, 6627, QStringLiteral("SEPA_IBANista_Tilikenttaan"), bicKentta,
            [&] { rs.AsetaArvo(bicKentta, fe_BIC(ibanHanta(rs, ibanKentta), 0)); });
}

void SEPA_Tilikentasta_IBAN_ja_BIC_kenttiin(Tietue& rs, const QString& tiliKentta, const QString& ibanKentta,
                                            const QString& bicKentta)
{
    // Only the IBAN field decides whether a record is edited; a BIC already there is then
    // overwritten. Account "123456-785" gives "FI21 1234 5600 0007 85" and "NDEAFIHH", while an
    // invalid account writes empty texts to both fields.
    kayLapi(rs, 6026, QStringLiteral("SEPA_Tilikentasta_IBAN_ja_BIC_kenttiin"), ibanKentta, [&] {
        const QString tili = teksti(rs, tiliKentta);
        rs.AsetaArvo(ibanKentta, fe_IBAN(tili, 1));
        rs.AsetaArvo(bicKentta, fe_BIC(tili, 0));
    });
}
