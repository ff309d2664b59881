/*
 * Turns a dropped text into the text of the cell it lands in. A copy mark returns at once with the
 * value from the row above; other texts pass the rule of their column, and text columns are cut to
 * the field size last, after an account has been looked up.
 */
#include "entry/raahaus.h"

#include "common/kaannos.h"
#include "common/luvut.h"
#include "journal/istunto.h"
#include "journal/pvkglobaalit.h"
#include "journal/pvkrivi.h"
#include "journal/saldot.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/vuorovaikutus.h"
#include "vat/pvkloppu.h"

#include <cmath>

QString gRaahattuTeksti;
int gMakroRaahataan = 0;
int gPvkRaahaus = 0;

namespace {

bool onNumero(const QString& t)
{
    bool ok = false;
    t.trimmed().toDouble(&ok);
    return ok;
}

// The first account whose number or name begins with `alku`, compared as
// text with the column's own collation; "" when none.
QString tiliAlulla(Tietokanta& db, const QString& kentta, const QString& alku)
{
    return db.Arvo(QStringLiteral("SELECT Tilinumero FROM Tilikartta WHERE SUBSTR(%1, 1, ?) = ? COLLATE SUOMI "
                                  "ORDER BY Tilinumero LIMIT 1")
                       .arg(Lainaa(kentta)),
                   {alku.size(), alku})
        .toString();
}

}  // namespace

QString ValidoituDragTeksti(Kirjanpitoistunto& istunto, int sarake, const QString& annettu, bool* piippaa)
{
    if (piippaa) *piippaa = false;
    QString teksti = annettu;
    const QString taulu = istunto.PvkTaulu();
    Tietokanta& db = istunto.db();
    // Copy-down from the row above.
    if (teksti == QStringLiteral(".") || teksti == QStringLiteral(",")) {
        const qint64 nyt = istunto.NykyinenRivi();
        // A negative current row stands for the new row at the end, whose row above is the
        // journal's last one.
        const qint64 ylla = nyt < 0 ? pvkloppu::VikaAvain(istunto) : pvkloppu::EdellinenAvain(istunto, nyt);
        if (ylla < 0) return teksti;
        const QVariant v = LueRivi(istunto, ylla)[sarake];
        if (v.isNull()) return QString();
        if (sarake == kSumma) return YleinenLukumuoto(v.toDouble());
        return v.toString();
    }
    if (sarake == kTositenumero && !teksti.isEmpty()) {
        const double x = std::fabs(Val(teksti));
        // Whole numbers are printed without decimals; the bound keeps the conversion to an integer
        // within range.
        teksti = x == std::floor(x) && x < 1e15 ? QString::number(qlonglong(x)) : LukuTekstina(x);
    }
    if (sarake == kDebet || sarake == kKredit) {
        QString tili;
        if (onNumero(teksti)) tili = tiliAlulla(db, QStringLiteral("Tilinumero"), teksti.trimmed());
        else if (!teksti.isEmpty() && !teksti.startsWith(QLatin1Char(' ')))
            tili = tiliAlulla(db, QStringLiteral("Tilinnimi"), teksti);
        if (!tili.isEmpty()) {
            teksti = tili;
        } else if (!teksti.isEmpty()) {
            // The sound depends on gAanimerkki but the message does not, and the text goes on
            // unchanged.
            if (piippaa && gAanimerkki) *piippaa = true;
            MsgBox(KielelleRuu(QStringLiteral("Tiliä ei ole olemassa")), vbExclamation + vbOKOnly);
        }
    }
    if (sarake == kSumma) {
        // The difference replaces the asterisk first and then takes the same money formatting as a
        // dropped amount.
        if (teksti.trimmed() == QStringLiteral("*")) teksti = RahaTeksti(std::fabs(gDKero));
        teksti = fe_rahamaara(teksti);
    }
    if (sarake != kTositenumero && sarake != kSumma) {
        const auto kentat = db.Kentat(taulu);
        // Fields are found by position, so column numbers must follow the table's field order. A
        // size of 0 means no limit.
        if (sarake >= 0 && sarake < int(kentat.size()) && kentat[size_t(sarake)].koko > 0 &&
            teksti.size() > kentat[size_t(sarake)].koko) {
            teksti = teksti.left(kentat[size_t(sarake)].koko);
            if (piippaa) *piippaa = true;
        }
    }
    return teksti;
}

QChar MakronMerkki(const QString& raahattu)
{
    // The exact length matters: a longer text that begins with the same two characters is not a
    // macro.
    if (raahattu.size() == 3 && raahattu.startsWith(QStringLiteral("+^"))) return raahattu[2];
    return {};
}
