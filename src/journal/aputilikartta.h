#pragma once
// The account list view table `ApuTilikartta`: one row per account of the
// chart with its balances as seen from the open journal's month (start of the
// month, the month's debits and credits, cumulative totals, closing balance),
// which the debit and credit account panels show. It is a temporary table on
// the period connection of the session, so it lives as long as the session
// and is never shared between users. Rows are paired with the chart by
// `Tilinumero`.
//
// Also the remembered column layout of the two account grids ("debet.oma",
// "kredit.oma" in the data root).
#include "journal/istunto.h"

#include <QString>
#include <QVariantList>
#include <array>

inline const QString kApuTilikartta = QStringLiteral("ApuTilikartta");

// Rebuilds the view table from the open period's chart and computes every row.
void dk_LuoApuTilikartta(Kirjanpitoistunto& istunto);
void dk_LuoApuTilikartta();
// Recomputes every row of the view from the chart.
void dk_LaskeKaikkiSaldot(Kirjanpitoistunto& istunto, const QString& kutsuja);
// Recomputes the view row of one account.
void dk_NaytaTilinSaldot(Kirjanpitoistunto& istunto, const QString& tili);
// Brings a lagging view up to date before it is read (see
// Kirjanpitoistunto::NakymanTila), reporting a failure as the forms above
// do. True when its rows were made anew: a live reader then reads them
// again rather than in place.
bool dk_ApuTilikarttaAjantasalle(Kirjanpitoistunto& istunto);
// Every "," replaced by ".".
QString PilkkuPisteena(const QString& teksti);

namespace aputilikartta {
// The figures of one account, as the view's columns hold them.
struct Luvut {
    double kuunAlunDebet = 0, kuunAlunKredit = 0, kuunAlkusaldo = 0;
    double kuunDebet = 0, kuunKredit = 0, kuunSaldo = 0;
    double kumulatiivinenDebet = 0, kumulatiivinenKredit = 0, loppusaldo = 0;
};
// From one chart row (all its fields in order) and the open month's column
// names. Throws EiKokoelmassa when the chart lacks the open month's pair.
Luvut Laske(const QStringList& kentat, const QVariantList& rivi, const QString& debetKentta,
            const QString& kreditKentta);
bool Olemassa(Kirjanpitoistunto& istunto);
// Marks the view as lagging: its figures (a month's columns were recomputed,
// another month was opened), or its rows as well. `Rakenne` creates the view
// when it does not exist; `Luvut` does nothing then.
void Vanhenna(Kirjanpitoistunto& istunto, Kirjanpitoistunto::Nakyma kuinka);
// The throwing forms, inside the caller's transaction; nothing when the view
// does not exist. Luo and LaskeKaikki leave the view up to date; PaivitaTilit
// leaves a lagging view alone.
// `paikka` / `vaihe`, when given, follow the steps for the failure report.
void Luo(Kirjanpitoistunto& istunto, QString* paikka = nullptr);
void LaskeKaikki(Kirjanpitoistunto& istunto, int* vaihe = nullptr);
void PaivitaTili(Kirjanpitoistunto& istunto, const QString& tili);
void PaivitaTilit(Kirjanpitoistunto& istunto, const QStringList& tilit);
}  // namespace aputilikartta

// Remembered layout of an account grid: width (twips) and visibility of columns 0..13.
struct GridinAsettelu {
    std::array<double, 14> leveys{};
    std::array<bool, 14> nakyy{};
};
extern GridinAsettelu gDebetAsettelu;   // gDebetSarakeLeveydet, gDebetSarakeNakyy
extern GridinAsettelu gKreditAsettelu;  // gKreditSarakeLeveydet, gKreditSarakeNakyy
// Every column visible, 1000 / 1000 / 3000, 1700 for columns 3..11, 2500 for 12 and 13.
GridinAsettelu OletusAsettelu();
// A remembered layout is used only when a visible column is wider than 300
// twips and at least three columns are visible.
bool OnkoAsetteluKaytettava(const GridinAsettelu& a);
// Reads "debet.oma" / "kredit.oma" of the data root; the default layout when missing.
GridinAsettelu LueGridinAsettelu(const QString& polku);
void GridLeveydetLueTiedostostaDebet();
void GridLeveydetLueTiedostostaKredit();
// Writes a layout file: "LEVEYS<n> = <width>" and "NÄKYY<n> = 0|-1" per column.
void TallennaGridinAsettelu(const QString& polku, const GridinAsettelu& a);
// The number format of the figures columns 3..13.
inline const QString kAputilikarttaLukumuoto = QStringLiteral("### ### ### ##0.00");
