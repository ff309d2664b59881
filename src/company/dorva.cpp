/*
 * Marks a month's tasks as done in the task tracker's SQL database. DorvaMerkitseTehdyksi reads
 * the choices from the settings file, locates the database with DorvaTietokanta, gets the month
 * from DorvaKuukausi and runs one UPDATE; a missing choice, file, month or table ends the run
 * quietly before that.
 */
#include "company/dorva.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "platform/db/tietokanta.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>

QString DorvaAsetukset() { return gJuurenPolku + QStringLiteral("dorva.oma"); }

// Either slash style and a missing last slash are accepted: C:\Ohjelmat gives
// C:/Ohjelmat/dorva/dorva.dor.
QString DorvaTietokanta(const QString& asennuskansio)
{
    QString kansio = asennuskansio.trimmed();
    kansio.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!kansio.isEmpty() && !kansio.endsWith(QLatin1Char('/')))
        kansio += QLatin1Char('/');
    return kansio + QStringLiteral("dorva/dorva.dor");
}

// The outputs may be changed even when the result is false, so use them only on true.
bool DorvaKuukausi(const QString& paivamaara, int& kuukausi, int& vuosi)
{
    const QString t = paivamaara.trimmed();
    static const QRegularExpression pvm(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    if (const auto m = pvm.match(t); m.hasMatch()) {
        // QDate rejects days that do not exist: 31.2.2024 gives false.
        const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        if (!d.isValid())
            return false;
        kuukausi = d.month();
        vuosi = d.year();
        return true;
    }
    bool ok1 = false, ok2 = false;
    // Read by position: 05032024 gives month 3 and year 2024, and so does 050324.
    if (t.size() == 8) {
        kuukausi = t.mid(2, 2).toInt(&ok1);
        vuosi = t.right(4).toInt(&ok2);
    } else if (t.size() == 6) {
        kuukausi = t.mid(2, 2).toInt(&ok1);
        vuosi = 2000 + t.right(2).toInt(&ok2);
    }
    return ok1 && ok2 && kuukausi >= 1 && kuukausi <= 12;
}

void DorvaMerkitseTehdyksi(const QString& viimeisenRivinPaivamaara)
{
    Suojaa(8111, QStringLiteral("DorvaMerkinnat"), QStringLiteral("DorvaMerkitseTehdyksi"), [&] {
        const QString asetukset = DorvaAsetukset();
        const bool kokoKuukausi = LomakkeenValintanappi(asetukset, QStringLiteral("optKyllaKokoKuukausi"), false);
        const bool vainAlv = LomakkeenValintanappi(asetukset, QStringLiteral("optKyllaVainALV"), false);
        if (!kokoKuukausi && !vainAlv)
            return;
        const QString polku = DorvaTietokanta(LomakkeenArvo(asetukset, QStringLiteral("txtDorvaKansio")));
        if (!QFileInfo(polku).isFile())
            return;
        const QString ytunnus =
            fe_LueAsetus(gTyoKansio + QStringLiteral("perus.oma"), QString(), QStringLiteral("txtTieto(3)"));
        int kuukausi = 0, vuosi = 0;
        if (!DorvaKuukausi(viimeisenRivinPaivamaara, kuukausi, vuosi))
            return;
        std::unique_ptr<Tietokanta> db;
        // Only the opening and the table check are covered here; a failure of the UPDATE passes on
        // to Suojaa.
        try {
            db = Tietokanta::Avaa(polku);
            if (!db->OnkoTaulu(QStringLiteral("Tehtävät")))
                return;
        } catch (...) {
            return;  // not a database this program can open
        }
        // The last condition picks rows whose done date is still empty, so a repeated run leaves
        // earlier dates as they were. Month and year are bound as text.
        QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE YrID = ? AND Aihepiiri = 'KP' AND Kuukausi = ? "
                                     "AND Vuosi = ? AND (%2 IS NULL OR TRIM(%2) = '')")
                          .arg(Lainaa(QStringLiteral("Tehtävät")), Lainaa(QStringLiteral("Valmis pvm")));
        if (vainAlv)
            sql += QStringLiteral(" AND Kohdistus = 'alv-laskelma'");
        db->Suorita(sql, {QDate::currentDate(), ytunnus, QString::number(kuukausi), QString::number(vuosi)});
    });
}
