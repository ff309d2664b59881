/*
 * Gives a report what its destinations share: a work file for the screen, cells of fixed width,
 * delimited fields and a clipboard text of limited length. The append forms build a row in the
 * caller's own string, so cells must be added from left to right. The overloads that take UTF-8
 * bytes copy plain ASCII straight into the row and hand other text to the QString overloads. The
 * last class remembers a recordset's row for as long as a report walks it.
 */
#include "output/kohteet.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/tekstit.h"
#include "common/ulkoisetohjelmat.h"
#include "output/leikepoyta.h"
#include "output/tulostustyo.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/system/tyotiedostot.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace {

QString IlmanRivinvaihtoja(QString t)
{
    // Most texts have no line ends: leave them shared, uncopied.
    if (!t.contains(QLatin1Char('\r')) && !t.contains(QLatin1Char('\n')))
        return t;
    for (QChar& c : t)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return t;
}

}  // namespace

// gRuutuTiedosto is set before `kirjoita` runs, so it names this path even when the result is
// false.
bool se_RuudulleTiedostona(const std::function<bool(const QString& polku)>& kirjoita)
{
    OmaValiaikainen tyo = UusiTyotiedosto(gYritysKansio, QStringLiteral("ruutu.tmp"));
    gRuutuTiedosto = tyo.Polku();
    if (!kirjoita(gRuutuTiedosto))
        return false;
    // Ownership of the work file passes on here; `tyo` must not be used after the move.
    se_NaytaTyotiedostoMuistiossa(std::move(tyo));
    return true;
}

void KirjoitaRaporttitiedosto(const QString& polku, const QStringList& rivit)
{
    KirjoitaRivit(polku, rivit);
}

void IlmoitaTiedostoon(const QString& polku)
{
    MsgBox(KielelleRuu(QStringLiteral("Tulostin tiedostoon ")) + polku);
}

void IlmoitaLeikepoydalla()
{
    MsgBox(KielelleRuu(QStringLiteral("Leikepöydällä on!")));
}

int TasavalinSarakeleveys(double twipit)
{
    // With the factor 2.1 and the divisor 200, 1500 twips give 15.75 and so 16 characters.
    return int(std::nearbyint(gPvkSaraKerroinTeksti * twipit / gPvkSaraJakaja));
}

QString TasavaliTeksti(const QString& teksti, int leveys, bool oikealle)
{
    // Each CR or LF becomes one blank before the cell is cut and padded, so CR LF takes two places
    // of the width.
    const QString t = IlmanRivinvaihtoja(teksti);
    return oikealle ? oit(t, leveys) : va(t, leveys);
}

QString TasavaliLuku(const QString& luku, int leveys)
{
    return oi(luku, leveys);
}

void LisaaTasavaliTeksti(QString& rivi, const QString& teksti, int leveys)
{
    // Only the part appended from here on is searched for line breaks; cells already in the row
    // stay as they are.
    const qsizetype alku = rivi.size();
    LisaaVa(rivi, teksti, leveys);
    for (qsizetype i = alku; i < rivi.size(); ++i) {
        QChar& c = rivi[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
}

void LisaaTasavaliLuku(QString& rivi, const QString& luku, int leveys)
{
    LisaaOi(rivi, luku, leveys);
}

bool PelkkaaAsciita(std::string_view utf8)
{
    // The bytes are ORed together, so the top bit of the result is set if any byte has it. An
    // empty text leaves 0 and counts as ASCII.
    unsigned char yli = 0;
    for (const char c : utf8)
        yli |= static_cast<unsigned char>(c);
    return yli < 0x80;
}

namespace {
QString Utf8Tekstiksi(std::string_view t) { return QString::fromUtf8(t.data(), qsizetype(t.size())); }
} // namespace

void LisaaTasavaliTeksti(QString& rivi, std::string_view utf8, int leveys)
{
    if (!PelkkaaAsciita(utf8)) {
        LisaaTasavaliTeksti(rivi, Utf8Tekstiksi(utf8), leveys);
        return;
    }
    // The cut and the padding below need a positive width; without one nothing is appended.
    if (leveys <= 0)
        return;
    // "Kassa" in a width of 8 is copied whole and gets 3 blanks; in a width of 3 it is cut to
    // "Kas".
    const qsizetype k = std::min(qsizetype(utf8.size()), qsizetype(leveys));
    const qsizetype alku = rivi.size();
    rivi.append(QLatin1StringView(utf8.data(), k));
    for (QChar* p = rivi.data() + alku, *loppu = rivi.data() + rivi.size(); p < loppu; ++p)
        if (*p == QLatin1Char('\r') || *p == QLatin1Char('\n'))
            *p = QLatin1Char(' ');
    if (k < leveys)
        rivi.resize(rivi.size() + leveys - k, QLatin1Char(' '));
}

void LisaaTasavaliLuku(QString& rivi, std::string_view utf8, int leveys)
{
    // A figure wider than its column also takes the QString route, which marks the overflow. Past
    // this test the size is at most the width, so the resize below can't shorten the row: "12,50"
    // in 8 gets 3 blanks in front.
    if (!PelkkaaAsciita(utf8) || qsizetype(utf8.size()) > leveys) {
        LisaaTasavaliLuku(rivi, Utf8Tekstiksi(utf8), leveys);
        return;
    }
    rivi.resize(rivi.size() + leveys - qsizetype(utf8.size()), QLatin1Char(' '));
    rivi.append(QLatin1StringView(utf8.data(), qsizetype(utf8.size())));
}

QString ErottimenLainausmerkki(const QString& erotin)
{
    return erotin == QStringLiteral("\t") ? QString() : QStringLiteral("'");
}

QString ErotinKentta(const QVariant& arvo, const QString& erotin)
{
    QString t;
    LisaaErotinKentta(t, arvo, erotin);
    return t;
}

void LisaaErotinKentta(QString& rivi, const QVariant& arvo, const QString& erotin)
{
    // Null appends no quotes either, so in quoted form it differs from an empty text, which
    // becomes ''.
    if (arvo.isNull() || !arvo.isValid())
        return;
    const bool tab = erotin == QLatin1String("\t");
    const QString t = ArvoTekstiksi(arvo);
    if (!tab)
        rivi += QLatin1Char('\'');
    const qsizetype alku = rivi.size();
    rivi += t;
    // Line breaks (and, without quotes, tabs) become blanks; a quote is doubled.
    for (qsizetype i = alku; i < rivi.size(); ++i) {
        const QChar c = rivi.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || (tab && c == QLatin1Char('\t'))) {
            rivi[i] = QLatin1Char(' ');
        } else if (!tab && c == QLatin1Char('\'')) {
            // The insertion moves the original quote to i + 1, and the extra step passes over it;
            // otherwise it would be met again and doubled without end. O'Hara becomes 'O''Hara'.
            rivi.insert(i, QLatin1Char('\''));
            ++i;
        }
    }
    if (!tab)
        rivi += QLatin1Char('\'');
}

QString ErotinRivi(const QVariantList& arvot, const QString& erotin, bool viimeisenPerassa)
{
    QString rivi;
    for (qsizetype i = 0; i < arvot.size(); ++i) {
        rivi += ErotinKentta(arvot.at(i), erotin);
        if (viimeisenPerassa || i + 1 < arvot.size())
            rivi += erotin;
    }
    return rivi;
}

bool Leikerakentaja::Lisaa(const QString& rivi)
{
    if (katkaistu_)
        return false;
    // The CR LF of earlier lines does count, as it is part of teksti_. A first line of 63 999
    // characters is taken and leaves 64 001, so even an empty second line is refused.
    if (teksti_.size() + rivi.size() > kEnimmaispituus) {
        katkaistu_ = true;
        MsgBox(KielelleRuu(QStringLiteral("Tulostus ei mahdu kokonaan leikepöydälle. Katkaisen sopivasti.")),
               vbInformation);
        return false;
    }
    teksti_ += rivi;
    teksti_ += QStringLiteral("\r\n");
    return true;
}

bool Leikerakentaja::Leikepoydalle() const
{
    TyhjennaLeikepoyta();
    QCoreApplication::processEvents();
    AsetaLeikepoytaTeksti(teksti_);
    return true;
}

KirjanmerkinPalauttaja::KirjanmerkinPalauttaja(Tietue& rs) : rs_(rs)
{
    // The bookmark is read only on a real row; if reading it fails, merkki_ stays empty and the
    // destructor does nothing.
    if (!rs.Eof() && !rs.Bof()) {
        try {
            merkki_ = rs.Bookmark();
        } catch (...) {
        }
    }
}

KirjanmerkinPalauttaja::~KirjanmerkinPalauttaja()
{
    if (!merkki_)
        return;
    // No exception may leave a destructor, least of all while a failed report is unwinding. The
    // recordset is held by reference and must outlive this object.
    try {
        rs_.SetBookmark(*merkki_);
    } catch (...) {
        // The row is gone: the window stays where the report left it.
    }
}
