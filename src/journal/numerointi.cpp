/*
 * Turns the texts typed in the go-to and renumbering windows into voucher numbers and hands them
 * to the journal layer for the open journal. Going to a voucher checks the text, searches, and
 * moves the session's current row to the key found. The two renumberings parse their numbers and
 * run under an hourglass. Suojaa wraps the journal calls, so their failures end there.
 */
#include "journal/numerointi.h"

#include "common/kaannos.h"
#include "common/pulma.h"
#include "journal/istunto.h"
#include "journal/pvkmuokkaus.h"
#include "platform/db/sqlfunktiot.h"
#include "platform/forms/odotusikkuna.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"

#include <cmath>

using namespace pvkmuokkaus;

bool SiirryTositteeseen(Kirjanpitoistunto& istunto, const QString& numero, const QString& laji, qint64& avain)
{
    avain = -1;
    const double x = BasicVal(numero);
    // The rounded number must print back as exactly the typed text: "12.5" rounds to 13 and "13"
    // differs from it, and "007" would come back as "7", so both are refused. Negative numbers
    // fail the second test.
    const qlonglong n = qlonglong(std::llround(x));
    if (QString::number(n) != numero || n < 0) {
        MsgBox(KielelleRuu(QStringLiteral("Tositenumeron on oltava kokonaisluku")), vbExclamation);
        return false;
    }
    const QString t = laji;
    Suojaa(652, QString(), QStringLiteral("cmndOK_Click"), [&] { avain = EtsiTosite(istunto, long(n), t); });
    if (avain < 0) {
        QString v = KielelleRuu(QStringLiteral("En löydä tositetta numero ")) + numero;
        if (!t.isEmpty()) v += QStringLiteral(" / ") + t;
        MsgBox(v, vbInformation);
    } else {
        istunto.AsetaNykyinenRivi(avain);
    }
    return true;
}

void NumeroiUudelleen(Kirjanpitoistunto& istunto, const QString& vanha, const QString& laji, const QString& uusi)
{
    Tiimalasi tiimalasi;
    // The count and "&Keskeytä": the renumbering is one transaction, so a
    // stop leaves every number as it was, and the user who asked for it
    // needs no message.
    Odotusikkuna odota(KielelleRuu(QStringLiteral("Numeroi uudelleen tositteet")),
                       KielelleRuu(QStringLiteral("Numeroin tositerivejä")), QString(), true);
    Suojaa(717, QString(), QStringLiteral("cmndOK_Click"), [&] {
        try {
            NumeroiAlkaen(istunto, long(std::llround(BasicVal(vanha))), laji, long(BasicVal(uusi)), odota.Seuraa());
        } catch (const Virhe& v) {
            // A stop by the user ends here quietly; other errors go on to Suojaa.
            if (v.numero != virhe::Keskeytetty) throw;
        }
    });
}

void NumeroiYksiTosite(Kirjanpitoistunto& istunto, const QString& vanha, const QString& laji, const QString& uusi)
{
    Tiimalasi tiimalasi;
    Suojaa(717, QString(), QStringLiteral("cmndOK_Click"), [&] {
        NumeroiYksi(istunto, long(std::llround(BasicVal(vanha))), laji, long(BasicVal(uusi)));
    });
}
