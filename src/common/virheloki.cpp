#include "common/virheloki.h"

#include "common/globals.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "platform/system/tekstitiedosto.h"

#include <QDateTime>
#include <QFileInfo>

namespace {
const QString kOtsake = QStringLiteral(" - virheraportti");
const QString kCrLf = QStringLiteral("\r\n");
}  // namespace

QString VirhelokinPolku()
{
    return fe_apppath() + QStringLiteral("/virhelog.txt");
}

QList<Virheraportti> JaaVirheraporteiksi(const QStringList& rivit)
{
    QList<Virheraportti> raportit;
    for (const QString& rivi : rivit) {
        if (rivi.contains(kOtsake))
            raportit.append(Virheraportti{});
        if (!raportit.isEmpty())
            raportit.last().append(rivi);
    }
    return raportit;
}

QList<Virheraportti> LueVirheraportit(const QString& polku)
{
    if (!QFileInfo::exists(polku))
        return {};
    return JaaVirheraporteiksi(LueRivit(polku));
}

QString VirheraportinYhteenveto(const Virheraportti& raportti)
{
    QString yhteenveto;
    for (int i = 0; i < raportti.size(); ++i) {
        const QString& rivi = raportti[i];
        if (rivi.contains(QStringLiteral("Tulostettu: ")))
            yhteenveto = rivi.mid(12);
        if (rivi.contains(QStringLiteral("(virhe ")))
            yhteenveto += QLatin1Char(' ') + (i > 0 ? raportti[i - 1] : QString()) + QLatin1Char(' ') + rivi;
        if (rivi.contains(QStringLiteral("Kutsurivi ")) || rivi.contains(QStringLiteral("Moduulista ")) ||
            rivi.contains(QStringLiteral("Rutiinista ")))
            yhteenveto += QLatin1Char(' ') + rivi;
    }
    return yhteenveto;
}

QStringList VirhelistanYhteenvedot(const QList<Virheraportti>& raportit)
{
    QStringList lista;
    const int maara = int(raportit.size());
    const int alin = maara > 500 ? maara - 500 : 1;
    for (int n = maara; n >= alin; --n)
        lista.append(VirheraportinYhteenveto(raportit[n - 1]));
    return lista;
}

QString VirheidenKooste(const QList<Virheraportti>& raportit)
{
    const QDateTime nyt = QDateTime::currentDateTime();
    QString teksti = gOhjelmanNimi + QStringLiteral(", versio: ") + gVersio + QStringLiteral(" (") + fe_apppath() +
                     QLatin1Char('/') + OhjelmanTiedostonimi() + QStringLiteral(")") + QStringLiteral("  Tulostettu: ") +
                     nyt.toString(QStringLiteral("d.M.yyyy")) + QStringLiteral(", kello: ") +
                     nyt.toString(QStringLiteral("H:mm:ss"));
    const int maara = int(raportit.size());
    for (int n = maara; n >= 1 && n > maara - 20; --n)
        teksti += kCrLf + VirheraportinYhteenveto(raportit[n - 1]);
    return teksti;
}

QString VirheraportinTeksti(const Virheraportti& raportti)
{
    QString teksti;
    for (const QString& rivi : raportti)
        teksti += kCrLf + rivi;
    return teksti;
}
