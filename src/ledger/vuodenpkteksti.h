#pragma once
// The ledger of chosen months as text: the screen listing (the run's own
// work file "~ruutu-<tail>.tmp" of the company folder, fixed-width) and the TAB-separated file. The accounts,
// months and figures are those of the paper ledger of chosen months. The
// listing reads each month's journal once, in order, makes each row's line
// once and keeps it under its accounts (TilienRivivarasto, within a fixed
// memory budget), then writes the accounts in the chart's order.
#include "ledger/vuodenpk.h"
#include "output/ruutuajo.h"

#include <QByteArrayView>
#include <QString>
#include <functional>

class Kirjanpitoistunto;
class Tietokanta;

// The lines of either form; `tab` selects the TAB-separated form. `lisaa`
// takes each line. Throws Virhe like VuodenPkKayTilit. An account's month
// and range debit and credit are summed from the rows listed under it (the
// range's opening comes from the columns before its first month), so a save
// of another workstation between the reads never makes a total disagree
// with the rows above it; the end then says that the period changed while
// the listing was made.
void VuodenPkTekstirivit(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const VuodenPkValinta& valinta, bool tab,
                         const std::function<void(const QString&)>& lisaa);
// The same from any connection to the period (a screen listing's worker);
// `tietokanta` is the path the header names. The first `indekseilla` lines
// (the first page) are written from the journals' account indexes, where
// they have them, before the journals are read whole for the rest; the
// lines are the same whatever it is. With `omaYhteys` the connection is the
// caller's alone (a worker's own): the journals are read ahead. With
// `tavut` a row line of plain ASCII may come there as its bytes (those the
// file holds of it) instead of to `lisaa`.
void VuodenPkTekstirivit(Tietokanta& db, const QString& tietokanta, const PvkSarakkeet& s,
                         const VuodenPkValinta& valinta, bool tab, const std::function<void(const QString&)>& lisaa,
                         qint64 indekseilla = Ruutuajo::kEnsimmainenSivu, bool omaYhteys = false,
                         const std::function<void(QByteArrayView)>& tavut = {});

// Writes the run's own "~ruutu-<tail>.tmp" on a worker and shows it in the
// text printout window (formTabTuloste) from its first page as it is
// written. False on failure (reported).
bool VuodenPkRuudulle(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const VuodenPkValinta& valinta);
// Writes the TAB-separated file (Windows-1252, CR LF, replaced atomically).
bool VuodenPkLevylleErottimella(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const VuodenPkValinta& valinta,
                                const QString& polku);
