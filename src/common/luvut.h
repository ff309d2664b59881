#pragma once
// Numbers and money as users type them and as the program shows them.
//
// Reading is tolerant: "." and "," both serve as the decimal point (the last
// one typed is the decimal point, earlier ones are group separators), blanks
// are ignored, and a suffix naming the other currency converts the amount
// with gEuroKerroin. Money texts are written the Finnish way whatever the
// machine's locale: a decimal comma, exactly two decimals, no grouping
// ("1234,50"); the grouped form puts a plain blank between thousands
// ("1 234,50"). Rounding to cents is done on the value's decimal form with
// 15 significant digits, halves away from zero (2.675 gives 2,68).
#include <QString>
#include <QVariant>

// The leading number of a text: blanks, tabs and line feeds are skipped,
// then a sign, digits with at most one "." and an exponent ("E" or "D") are
// read up to the first character that does not fit; no number reads as 0.
// A number too large for a double throws Virhe 6 (overflow).
double Val(const QString& teksti);

// A value as a plain number text that reads back at once: "." as the decimal
// point, 15 significant digits, exponent form for very large or small values.
QString LukuTekstina(double arvo);
// The general number format of the screen: up to 15 significant digits, the
// decimal comma, never an exponent ("-1234,5", "0,333333333333333").
QString YleinenLukumuoto(double arvo);
// Money text "###########0.00" with the decimal comma; throws Virhe 6 for a
// value that is not finite.
QString RahaTeksti(double arvo);
// A number pattern "0.00##": rounded to `enintaan` decimals, trailing zeros
// dropped down to `vahintaan` (0 and 0 give "0"; 2 and 4 give 12,5 as "12,50"
// and 12.345678 as "12,3457"), no grouping, a leading minus.
QString LukuDesimaalein(double arvo, int vahintaan, int enintaan, QChar erotin = QLatin1Char(','));
// Grouped money text "### ### ### ##0.00" without leading blanks.
QString RahaTekstiRyhmiteltyna(double arvo);
// Whole cents as an amount: two decimals after the mark, blanks between groups
// of three when asked, a minus only below zero. Exact over the whole range.
QString SenttiTeksti(qint64 sentit, QChar desimaalimerkki = QLatin1Char(','), bool ryhmitelty = true);
// The same text as bytes (plain ASCII; the mark given as one), written to
// end just before `loppu` in a buffer of at least kSenttiTekstiTilaa bytes
// before it; its first byte is returned.
constexpr int kSenttiTekstiTilaa = 40;
char* SenttiTekstiTavuina(char* loppu, qint64 sentit, char desimaalimerkki = ',', bool ryhmitelty = true);

// An amount the program keeps exactly to the cent: at most 15 significant
// digits, so below 10 000 000 000 000 (13 whole digits and the cents).
// Readers of outside files refuse a larger amount as malformed.
bool MahtuuSenttitarkasti(double maara);
// The same of a text of digits that counts cents (TITO "000000000000012345").
bool SentitMahtuvat(QStringView sentit);

double fe_yleisval(const QString& teksti);
// fe_yleisval that throws its failure (Virhe 6 for an overflow) to the caller.
double YleisvalTaiVirhe(const QString& teksti);
double fe_yleisvalVariant(const QVariant& arvo);
QString fe_yleisValString(const QString& teksti);
QString fe_yleisValStringPilkku(const QString& teksti);

QString fe_RahamaaraTapa(const QString& teksti, bool pysy);
QString fe_rahamaara(const QString& teksti);
QString fe_RahamaaraPysy(const QString& teksti);
bool fe_SyotettyVastaArvo(const QString& teksti);
QString fe_RahamaaraLuvusta(double arvo);
// Mode 2 gives the grouped money text, any other mode the plain one.
QString fe_RahamaaraMuotoiltuna(double arvo, int tapa = 0);
QString fe_VastaRahamaara(const QString& teksti);
QString fe_EuroistaMarkoiksi(const QString& teksti);
QString fe_MarkoistaEuroiksi(const QString& teksti);

QString fe_Rahayksikko();
QString fe_MkSana();
QString fe_EuroSana();
QString fe_RahayksikkoSanana();
QString fe_LyhytVastaRahayksikko(int tapa);

// Rounds to cents on the decimal form (2.675 gives 2.68).
double fe_KaksDes(double arvo);
// Rounds by a rule text whose code follows a backslash: "\m" whole units,
// "\l" truncation, "\k" tenths, "\5" five cents; other codes give the
// value's text unchanged.
QString fe_PyoristaSaannolla(const QVariant& arvo, const QString& saanto, int eiKaytossa = 0);

QString fe_PelkinNumeroin(const QVariant& arvo);
QString fe_PoistaEtunollat(const QString& teksti);
