#pragma once
// Small text routines used everywhere: fixed-width columns, replacing and
// counting, fields of delimited lines, cleaning, capitals, today's date and
// waiting. Positions count from 1 unless a routine says otherwise.
#include <QStringList>
#include <QString>
#include <vector>
#include <QVariant>

// The text a value holds when it is a text, without a copy; null otherwise.
inline const QString* VarianttiTeksti(const QVariant& arvo)
{
    return arvo.typeId() == QMetaType::QString ? static_cast<const QString*>(arvo.constData()) : nullptr;
}

// Fixed-width fields; a width of 0 or less gives the empty text.
QString va(const QString& teksti, int leveys);   // left-aligned, cut on the right
QString oit(const QString& teksti, int leveys);  // right-aligned, cut on the right
QString oi(const QString& teksti, int leveys);   // right-aligned; a number too wide becomes ">" + its tail
QString no(const QString& teksti, int leveys);   // zeros on the left, cut on the left
// va and oi appended to a line being built, without a text of their own.
void LisaaVa(QString& rivi, QStringView teksti, int leveys);
void LisaaOi(QString& rivi, const QString& teksti, int leveys);
// The line brought to exactly `leveys` characters: cut, or blanks added.
void TaytaLeveyteen(QString& rivi, int leveys);
QString fe_repeat(qint32 kertaa, const QString& teksti);
QString fe_Viivat(int kpl);

// Every occurrence replaced, occurrences formed by a replacement with the
// text around it included ("--" by "-" turns "a---b" into "a-b"). An empty
// text sought gives the text unchanged; a replacement that contains the text
// sought is put in once for each occurrence.
QString fe_KorvaaKaikki(const QString& teksti, const QString& etsittava, const QString& korvaava);
qint32 fe_cposr(const QString& teksti, const QString& etsittava);
qint32 fe_EsiintymiaKpl(const QString& teksti, const QString& etsittava);
qint32 fe_EsiintymiaKplVar(const QVariant& teksti, const QVariant& etsittava);
bool fe_PaattyykoTekstiin(const QString& teksti, const QString& loppu);
// The text from the 0-based position `alku`, `pituus` characters or to the end.
QString fe_OsaNollasta(const QString& teksti, int alku, int pituus = -1);

// The n-th field (from 1) of a text split at a one-character separator.
QString fe_Kentta(const QString& teksti, int n, const QString& erotin);
// The n-th field (from 1) of a delimited line, quotes removed: a field in
// double quotes may hold the separator, and two double quotes inside it stand
// for one. The separator is ";" , "," or a tab (also given as "sarkain {tab}").
QString fe_CsvKentta(const QString& rivi, int n, const QString& erotin = QStringLiteral(";"));
// The separator character fe_CsvKentta takes for `erotin`.
QChar CsvErotin(const QString& erotin);
// The first `enintaan` fields of such a line (fewer when it has fewer), by
// the same rules, into `kentat`: field n of fe_CsvKentta is kentat[n - 1]
// when there is one, else "". One pass over the line.
void CsvKentatEnintaan(QStringView rivi, QChar erotin, qsizetype enintaan, std::vector<QString>& kentat);
// Every field of such a line, by the same rules (an empty line gives one empty field).
QStringList CsvKentat(const QString& rivi, QChar erotin = QLatin1Char(';'));
// A field as such a line holds it: in double quotes (inner quotes doubled)
// when it holds the separator or a quote, else as it is.
QString CsvLainattu(const QString& kentta, QChar erotin = QLatin1Char(';'));

QString fe_IlmanRivinvaihtoja(const QVariant& arvo);
QString fe_IlmanValilyonteja(const QString& teksti);
// The text without blanks (U+0020) at either end, the trim of identifiers
// (account numbers, IBAN, BIC, references, identity codes, EAN): tabs, line
// ends and other spaces stay, so the check that follows refuses them.
QString fe_IlmanReunavalilyonteja(const QString& teksti);
QString fe_PoistaValilyonnit(const QString& teksti);
QString fe_IsotAlkukirjaimet(const QString& teksti);

// Today as "d.m.yyyy".
QString fe_TanaanPvm();
// Waits the given seconds while windows keep handling their events.
void se_OdotaSekunnit(qint32 sekunteja);
// True for the attribute value of an automatically numbered counter field.
bool fe_OnkoLaskurikentta(const QVariant& attribuutit);
// A tracing hook of event handlers; does nothing.
void se_EiToimintoa(const QString& koodi = QString());
