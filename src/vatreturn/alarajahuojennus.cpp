/*
 * Works out the yearly small-business VAT relief and supplies the database table that holds it.
 * The calculation does not touch the table: it takes cell values as typed and returns a number or
 * nothing, leaving storage to the caller.
 */
#include "vatreturn/alarajahuojennus.h"

#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"

#include <QDir>
#include <QFile>

QString AlarajahuojennusTaulu() { return QStringLiteral("ALV alarajahuojennus"); }

std::unique_ptr<Tietokanta> AvaaAlarajahuojennus(const QString& kansio)
{
    const QString polku = QDir(kansio).filePath(QStringLiteral("alvalara.oma"));
    auto db = QFile::exists(polku) ? Tietokanta::Avaa(polku) : Tietokanta::Luo(polku);
    // Checked apart from the file, since an existing file may lack the table.
    if (!db->OnkoTaulu(AlarajahuojennusTaulu()))
        db->LuoTaulu(AlarajahuojennusTaulu(), {{QStringLiteral("Vuosi"), Kenttatyyppi::Teksti, 255},
                                               {QStringLiteral("315 Alarajahuojennukseen oikeuttava liikevaihto"), Kenttatyyppi::Double},
                                               {QStringLiteral("316 Alarajahuojennukseen oikeuttava vero"), Kenttatyyppi::Double},
                                               {QStringLiteral("317 Alarajahuojennuksen määrä"), Kenttatyyppi::Double}});
    return db;
}

namespace {

// Accepts a decimal comma, so "12,5" gives 12.5; an empty or null cell throws instead of counting
// as 0.
double luku(const QVariant& v)
{
    bool ok = false;
    const double x = v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (v.isNull() || !ok) throw Virhe(virhe::TyyppiEiSovi, QStringLiteral("Tyyppiristiriita: ") + v.toString());
    return x;
}

// Reads just the leading digits: "2021 B" gives 2021, and text without them gives 0, which falls
// before 2016.
int vuosiluku(const QString& vuosi)
{
    int n = 0;
    for (QChar c : vuosi.trimmed()) {
        if (!c.isDigit()) break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

}  // namespace

std::optional<double> LaskeAlarajahuojennus(const QString& vuosi, const QVariant& liikevaihto, const QVariant& vero, bool* yliRajan)
{
    if (yliRajan) *yliRajan = false;
    const int y = vuosiluku(vuosi);
    if (y < 2016) return std::nullopt;
    const double t = luku(liikevaihto);
    if (y >= 2021) {
        if (t <= 15000) return luku(vero);
        if (t < 30000) {
            const double v = luku(vero);
            // Turnover 22500 with tax 3000 gives 3000 - 7500 * 3000 / 15000 = 1500.
            return v - (t - 15000) * v / 15000;
        }
        if (yliRajan) *yliRajan = true;
        return std::nullopt;
    }
    // Below 10000 these years give nullopt before the tax cell is read, so a bad tax cell does not
    // throw there.
    if (t >= 10000 && t < 30000) {
        const double v = luku(vero);
        return v - (t - 10000) * v / 20000;
    }
    return std::nullopt;
}
