#include "imports/pankkimerkit.h"

#include "common/merkistot.h"

QString fe_PankkitiedostonMerkit(const QString& teksti, PankkiMerkisto tapa)
{
    switch (tapa) {
    case PankkiMerkisto::Ascii:
        // The OEM conversion drops trailing blanks; the field keeps its width.
        return fe_AnsiOemiksi(teksti).leftJustified(teksti.size(), QLatin1Char(' '), true);
    case PankkiMerkisto::Ebcdic: return fe_SkanditEbcdic(teksti);
    case PankkiMerkisto::Ennallaan: break;
    }
    return teksti;
}

QString fe_SkanditEbcdic(const QString& teksti)
{
    QString t = teksti;
    t.replace(QChar(0xE5), QChar(208));
    t.replace(QChar(0xE4), QChar(192));
    t.replace(QChar(0xF6), QChar(206));
    t.replace(QChar(0xC5), QChar(91));
    t.replace(QChar(0xC4), QChar(123));
    t.replace(QChar(0xD6), QChar(124));
    return t;
}
