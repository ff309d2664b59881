// Minimal logger until the problem dialog exists: appends the report block.
#include "common/pulma.h"

#include "common/globals.h"
#include "platform/system/tekstitiedosto.h"

#include <QDateTime>
#include <new>

Virhe VirheKiinniOtetusta(std::exception_ptr e)
{
    try {
        std::rethrow_exception(e);
    } catch (const Virhe& v) {
        return v;
    } catch (const std::bad_alloc&) {
        return Virhe(7, QStringLiteral("Out of memory"));
    } catch (const std::exception& x) {
        return Virhe(virhe::VirheellinenProseduurinKutsu, QString::fromUtf8(x.what()));
    } catch (...) {
        return Virhe(virhe::VirheellinenProseduurinKutsu, QStringLiteral("Tuntematon virhe"));
    }
}

void se_KirjaaPulma(const Virhe& virhe, long vaihe, const QString& moduuli, const QString& rutiini,
                    const QString&)
{
    const QString crlf = QStringLiteral("\r\n");
    QString lohko = gOhjelmanNimi + " - virheraportti" + crlf + crlf + virhe.viesti + crlf + "(virhe " +
                    QString::number(virhe.numero) + ")" + crlf + crlf + "Kutsurivi     " + QString::number(vaihe) +
                    crlf + "Moduulista   " + moduuli + crlf + "Rutiinista     " + rutiini + crlf +
                    QString(70, QLatin1Char('-')) + crlf;
    try {
        LisaaTekstia(gJuurenPolku + "virhelog.txt", lohko);
    } catch (...) {
    }
}
