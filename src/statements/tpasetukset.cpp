/*
 * Reads, checks and writes small setting files in the company folder, for the settings windows and
 * the printouts. The checks and the writers are separate: a writer stores what it is given, so the
 * caller must run the matching check first. The font step is also held in gTslTaseFonttiMuutos,
 * which has to change together with its file.
 */
#include "statements/tpasetukset.h"

#include "common/asetukset.h"
#include "output/fontit.h"
#include "output/tulostusasetukset.h"
#include "statements/tpsivu.h"

#include <QRegularExpression>
#include <QStringList>

QString TslTaseFonttiTiedosto() { return YrityksenTiedosto(QStringLiteral("fonttsl.oma")); }
QString FonttiMuitaTiedosto() { return YrityksenTiedosto(QStringLiteral("fontmuu.oma")); }
QString RahaotsTiedosto() { return YrityksenTiedosto(QStringLiteral("rahaots.oma")); }
QString TpOtsikotTiedosto() { return YrityksenTiedosto(QStringLiteral("tpotsiko.oma")); }
QString SivukaikTiedosto() { return YrityksenTiedosto(QStringLiteral("sivukaik.oma")); }

QStringList TslTaseMuutokset()
{
    return {QStringLiteral("-4"), QStringLiteral("-3"), QStringLiteral("-2"), QStringLiteral("-1"), QStringLiteral("+0"),
            QStringLiteral("+1"), QStringLiteral("+2"), QStringLiteral("+3"), QStringLiteral("+4")};
}

// toInt accepts the leading plus sign, so "+3" gives 3; text that is no number gives 0, the same
// as "+0".
int TslTaseMuutosArvo(const QString& kohta) { return kohta.trimmed().toInt(); }

void TallennaTslTaseFonttiMuutos(int muutos)
{
    se_KirjoitaTiedosto(TslTaseFonttiTiedosto(), QString::number(muutos));
    gTslTaseFonttiMuutos = muutos;
}

namespace {
bool Kokonaisluku(const QString& teksti)
{
    // Nine digits at most keep the value within int (999999999 fits), so the toInt that follows
    // cannot overflow. Signs and decimals do not match.
    static const QRegularExpression luku(QStringLiteral("^\\s*[0-9]{1,9}\\s*$"));
    return luku.match(teksti).hasMatch();
}
}  // namespace

std::optional<int> KirjasinkokoMuita(const QString& teksti)
{
    if (!Kokonaisluku(teksti)) return std::nullopt;
    const int koko = teksti.trimmed().toInt();
    if (koko < 0 || koko > 40) return std::nullopt;
    return koko;
}

bool KelpaaSivunumeroksi(const QString& teksti) { return teksti.trimmed().isEmpty() || Kokonaisluku(teksti); }

void TallennaSivunumerot(bool kylla, const QString& ensimmainen)
{
    se_KirjoitaTiedosto(SivunumeroTiedosto(), kylla ? QStringLiteral("kyllä") : QStringLiteral("ei"));
    se_KirjoitaTiedosto(SivualkuTiedosto(), ensimmainen.trimmed());
}

// Anything but exactly "kyllä" after trimming counts as no, including an empty line.
bool KyllaAsetus(const QString& polku) { return fe_LueEkaRivi(polku).trimmed() == QStringLiteral("kyllä"); }

void TallennaKyllaAsetus(const QString& polku, bool kylla)
{
    se_KirjoitaTiedosto(polku, kylla ? QStringLiteral("kyllä") : QStringLiteral("ei"));
}

bool SaraotsikotTilikaudesta()
{
    const QString eka = fe_LueEkaRivi(TpOtsikotTiedosto()).trimmed();
    return eka.isEmpty() || eka == QStringLiteral("tilikausi");
}
