/*
 * Keeps the table that tells how each bank transaction code is booked, as a text file of six lines
 * an entry. Reading drops surplus empty lines at the end, checks the shape and the count, and only
 * then builds the entries. When there is no file, the built-in defaults are saved first and then
 * returned, so the next read finds them on disk.
 */
#include "imports/titoselitteet.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "platform/db/virhe.h"
#include "platform/system/tekstitiedosto.h"

#include <QFileInfo>

QString TitoSelitteetTiedosto() { return gTyoKansio + QStringLiteral("titokood.oma"); }

namespace {
// Shared by the defaults and by the reading of a 17-entry file, so both end with the same three
// codes.
void lisaaKolme(std::vector<TitoSelite>& t)
{
    t.push_back({QStringLiteral("780"), QStringLiteral("Zero balancing"), {}, {}, {}, {}});
    t.push_back({QStringLiteral("781"), QStringLiteral("Sweeping"), {}, {}, {}, {}});
    t.push_back({QStringLiteral("782"), QStringLiteral("Topping"), {}, {}, {}, {}});
}
}  // namespace

std::vector<TitoSelite> TitoOletusSelitteet()
{
    static const char* const koodit[][2] = {
        {"700", "maksuliikepalvelu"}, {"701", "toistuvaissuorituspalvelu"}, {"702", "laskujen maksupalvelu"},
        {"703", "maksupäätepalvelu"}, {"704", "suoraveloituspalvelu"},      {"705", "viitesuorituspalvelu"},
        {"706", "maksupalvelu"},      {"710", "pano"},                      {"720", "otto"},
        {"721", "korttimaksu"},       {"722", "shekki"},                    {"723", "taksibussiseteli"},
        {"730", "palkkio"},           {"740", "korkoveloitus"},             {"750", "korkohyvitys"},
        {"760", "laina (sis.lyhennys, korko, palkkio)"},                    {"761", "lainan lyhennys"}};
    std::vector<TitoSelite> t;
    // Only the booking text goes through KielellePap; the other four fields start empty.
    for (const auto& k : koodit)
        t.push_back({QString::fromLatin1(k[0]), KielellePap(QString::fromUtf8(k[1])), {}, {}, {}, {}});
    lisaaKolme(t);
    return t;
}

std::vector<TitoSelite> LueTitoSelitteet(const QString& polku)
{
    if (!QFileInfo::exists(polku)) {
        std::vector<TitoSelite> t = TitoOletusSelitteet();
        TallennaTitoSelitteet(polku, t);
        return t;
    }
    QStringList r = LueRivit(polku);
    // A closing line end leaves no entry of its own.
    while (!r.isEmpty() && r.size() % 6 != 0 && r.back().isEmpty()) r.removeLast();
    // The loop above stops at a multiple of six, so empty fields that complete the last entry are
    // kept: 121 lines ending in an empty one become 120, or 20 entries. A remainder here means the
    // last entry lacks lines.
    if (r.size() % 6 != 0)
        throw Virhe(virhe::TyyppiEiSovi, QStringLiteral("Tiedoston %1 rivi %2: viimeinen kirjausselite on vajaa.")
                                             .arg(polku)
                                             .arg(r.size()));
    // The line named in the message is the first one past the limit, 100 * 6 + 1 = 601.
    if (r.size() / 6 > kTitoSelitteitaEnintaan)
        throw Virhe(virhe::TyyppiEiSovi, QStringLiteral("Tiedoston %1 rivi %2: kirjausselitteitä on yli %3.")
                                             .arg(polku)
                                             .arg(kTitoSelitteitaEnintaan * 6 + 1)
                                             .arg(kTitoSelitteitaEnintaan));
    std::vector<TitoSelite> t;
    for (qsizetype i = 0; i + 5 < r.size(); i += 6) t.push_back({r[i], r[i + 1], r[i + 2], r[i + 3], r[i + 4], r[i + 5]});
    // 17 is the size of the default list without these three. Only the count is tested, not the
    // codes, and the file itself is not rewritten here.
    if (t.size() == 17) lisaaKolme(t);
    return t;
}

void TallennaTitoSelitteet(const QString& polku, const std::vector<TitoSelite>& selitteet)
{
    QStringList r;
    for (const TitoSelite& s : selitteet) r << s.koodi << s.kirjausselite << s.selite1 << s.selite2 << s.laji << s.tili;
    KirjoitaRivit(polku, r);
}
