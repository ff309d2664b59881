#pragma once
// Country codes (ISO 3166-1 alpha-2) with their Finnish names, and the picker.
#include <QString>
#include <QStringList>

// Without a mode: the Finnish name of the country of the code's first two
// characters, or the code followed by " (tunnistamaton)". Mode "3": the code
// the user picks in frmMaakoodi, "" when cancelled. Any other mode: "".
QString fe_ISOMaa(const QString& koodi, const QString& tila = QString());
// Opens the published country-code list in the web browser; the address is
// the program setting "ISOMaakoodisivu" (a default when missing).
void se_AvaaISOMaakoodisivu();
QString IsoMaakoodisivunOsoite();
// The 197 rows "code name" in code order, as held.
QStringList Maakooditaulu();
