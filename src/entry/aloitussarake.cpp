/*
 * Chooses the column where the cursor starts on the journal grid's next row, and reads and writes
 * the setting behind that choice. The choosing functions work on a passed-in picture of the
 * columns and touch neither grid nor file.
 */
#include "entry/aloitussarake.h"

#include "common/asetukset.h"
#include "journal/istunto.h"

namespace {
QString asetusPolku() { return YritysKansioPolku() + QStringLiteral("eitasara.oma"); }

int sarakeOtsikolle(const QString& otsikko, const AloitusSarakkeet& s)
{
    // The search starts at 3, so the first three columns can never be named by the setting.
    for (const QStringList* l : {&s.suunnitellut, &s.otsikot})
        for (int i = 3; i <= 9 && i < l->size(); ++i)
            if (l->at(i) == otsikko) return i;
    return -1;
}
}  // namespace

int TokaNakyvaSara(const AloitusSarakkeet& s)
{
    int nakyvia = 0;
    for (int i = 0; i < 10; ++i)
        if (s.nakyvat[i] && ++nakyvia == 2) return i;
    return -1;
}

int EiTasanAloitusSara(const QString& asetus, const AloitusSarakkeet& s, const std::array<QString, 7>& edellinen)
{
    const QString a = asetus.trimmed().isEmpty() ? QStringLiteral("KustP") : asetus.trimmed();
    if (a == QStringLiteral("teksti")) {
        // Index 0 of edellinen is column 3, hence i + 3; a wholly empty previous row gives 9.
        for (int i = 0; i < 7; ++i)
            if (!edellinen[i].trimmed().isEmpty()) return i + 3;
        return 9;
    }
    const int alku = sarakeOtsikolle(a, s);
    if (alku < 0) return 0;
    for (int i = alku; i <= 9; ++i)
        if (s.nakyvat[i]) return i;
    return -1;
}

QString EiTasanAsetus()
{
    if (YritysKansioPolku().isEmpty()) return QString();
    return fe_LueEkaRivi(asetusPolku());
}

void TallennaEiTasanAsetus(const QString& arvo) { se_KirjoitaTiedosto(asetusPolku(), arvo); }
