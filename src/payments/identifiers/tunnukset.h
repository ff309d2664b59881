#pragma once
// Finnish business identity codes (Y-tunnus) and personal identity codes
// (henkilötunnus). A check gives an empty text for a valid code, otherwise
// the Finnish message to show as it is.
#include <QString>

// Without the flag a 9-character value is checked as a business identity
// code and an 11-character one as a personal identity code; with it always
// as a personal identity code, and a placeholder ("UUUU") is refused.
QString fe_HetunTarkistus(const QString& tunnus, bool lippu = false);
// `laji` names what the value may be: "YTUNNUS_AN2", "IBAN", "BIC",
// "YTUNNUS", "ALITP", "HETU". A sub-settlement point code is cut to nine.
QString fe_HetunYnAlitpnTarkistus(QString& arvo, const QString& laji);
bool fe_OnkoHetuKelvollinen(const QString& tunnus);
QString fe_TarkistaYtunnus(const QString& arvo);
// The six birth-date digits, the trimmed text itself, or "".
QString fe_LuonnollisenHenkilonSyntymaAika(const QString& tunnus);
// Ten characters followed by their check character.
QString fe_HetuLuoMalliTarkisteineen(const QString& kymmenen);
// Writes 100 random valid personal identity codes to "hetuja.txt" in the data
// root and opens it with the desktop's default program.
void se_HetuMallitTiedostoon();
