#pragma once
// The destinations of a report: paper, screen, fixed-width and delimited
// files, the clipboard TAB-separated or fixed-width. Each report has one
// routine per destination; these are the rules they share. Every routine
// that writes returns whether it did, and the caller confirms only a
// success ("Tulostin tiedostoon ", "Leikepöydällä on!").
#include "platform/db/tietue.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <string_view>

// ---- Screen ----
// Sets gRuutuTiedosto to a work file of the run's own in the company folder
// ("ruutu-<tail>.tmp", tyotiedostot.h), lets `kirjoita` write the listing
// into it, and shows it in the text viewer, which keeps it. False when
// the listing was not written (nothing is shown then).
bool se_RuudulleTiedostona(const std::function<bool(const QString& polku)>& kirjoita);

// ---- Files ----
// Writes the lines (CR LF after each, Windows-1252) atomically: a failed
// write leaves the old file whole. Throws Virhe.
void KirjoitaRaporttitiedosto(const QString& polku, const QStringList& rivit);
// "Tulostin tiedostoon " and the path.
void IlmoitaTiedostoon(const QString& polku);
// "Leikepöydällä on!".
void IlmoitaLeikepoydalla();

// ---- Fixed width ----
// The characters of a journal column of w twips: 2.1 × w / 200, halves to even.
int TasavalinSarakeleveys(double twipit);
// A text cell: left- or right-aligned, cut to the width; line breaks become blanks.
QString TasavaliTeksti(const QString& teksti, int leveys, bool oikealle = false);
// A figure: right-aligned; one too wide becomes ">" and its tail.
QString TasavaliLuku(const QString& luku, int leveys);
// The two appended to a line being built (left-aligned text).
void LisaaTasavaliTeksti(QString& rivi, const QString& teksti, int leveys);
void LisaaTasavaliLuku(QString& rivi, const QString& luku, int leveys);
// Plain ASCII bytes: UTF-8 whose every byte is one character.
bool PelkkaaAsciita(std::string_view utf8);
// The same two for a stored text as UTF-8 bytes, placed straight from the
// bytes when they are plain ASCII, else decoded first.
void LisaaTasavaliTeksti(QString& rivi, std::string_view utf8, int leveys);
void LisaaTasavaliLuku(QString& rivi, std::string_view utf8, int leveys);

// ---- Delimited ----
// The quote mark: "'" unless the separator is a single TAB.
QString ErottimenLainausmerkki(const QString& erotin);
// One field: Null nothing; else quote + text + quote, an apostrophe inside
// doubled when quoted, TAB a blank in TAB form, CR and LF blanks always.
QString ErotinKentta(const QVariant& arvo, const QString& erotin);
// The same field appended to a line being built.
void LisaaErotinKentta(QString& rivi, const QVariant& arvo, const QString& erotin);
// The fields each followed by the separator; `viimeisenPerassa` false drops
// the last separator.
QString ErotinRivi(const QVariantList& arvot, const QString& erotin, bool viimeisenPerassa = true);

// ---- Clipboard ----
// Builds a clipboard text line by line. A line is added while the text so
// far and the line (its CR LF not counted) make at most 63 999 characters;
// the first line beyond that shows "Tulostus ei mahdu kokonaan
// leikepöydälle. Katkaisen sopivasti." once, and no line is added after it.
class Leikerakentaja {
public:
    static constexpr qsizetype kEnimmaispituus = 63999;
    // False when the line was left out.
    bool Lisaa(const QString& rivi);
    bool Katkaistu() const { return katkaistu_; }
    const QString& Teksti() const { return teksti_; }
    // Clears the clipboard, lets pending events run and puts the text on it.
    bool Leikepoydalle() const;

private:
    QString teksti_;
    bool katkaistu_ = false;
};

// ---- Walked recordsets ----
// Puts the recordset back on its row when the report ends, also when it fails.
class KirjanmerkinPalauttaja {
public:
    explicit KirjanmerkinPalauttaja(Tietue& rs);
    ~KirjanmerkinPalauttaja();
    KirjanmerkinPalauttaja(const KirjanmerkinPalauttaja&) = delete;
    KirjanmerkinPalauttaja& operator=(const KirjanmerkinPalauttaja&) = delete;

private:
    Tietue& rs_;
    std::optional<Kirjanmerkki> merkki_;
};
