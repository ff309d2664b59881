#pragma once
// The backup window's routines: the five target folders of the folder copy,
// the path check, the self-copy refusal, the folder copy itself and the
// period archive written from the window.
#include "common/varmuuskopio.h"

#include <QDate>
#include <QString>
#include <QStringList>

enum class VarmuusKohde { TamaTilikausi, TamaYritys, KaikkiYritykset };
enum class Alikansio { Suoraan, PP, KK, VVVVKKPP, KKPP };

// The five targets in the order of the options (direct, day, month, date,
// month and day) for the base `polku` as typed.
QStringList HakePaneelit(const QString& polku, const QString& juuri, const QString& yrityskansio, bool kaikki,
                         const QDate& paiva);

// Checks and repairs the path text: "" when nothing was found, "korjaa" when
// the user must fix it, "muutettu" when the text changed. `kysy` answers the
// blanks question. Mode 2 checks also when `eiTarkistusta` is set.
QString TarkistaHakemisto(QString& polku, int tapa, bool eiTarkistusta);

// "" when the run may go on, else the message: an empty path, or the direct
// target equal to the folder copied.
QString ItsensaPaalleVirhe(const QString& polku, VarmuusKohde mita, Alikansio mihin, const QString& suoraKohde,
                           const QString& juuri, const QString& yrityskansio);

// The refusal of a copy of all companies when the user may not open every
// folder of the data root ("" when every one is open): the copy reads them
// all. It names none of them.
QString KaikkienYritystenEste(const QString& juuri);
// The refusal of a copy of all companies into `kohde` (the folder it is
// written in, every link followed): never inside a company's folder, where
// that company's users would read every company's books. "" when it may go.
QString KaikkienYritystenKohteenEste(const QString& kohde);
// The folder copy into `kohde`; "this period" copies the company folder
// with only the period `tilikausi` among the period files. All companies are
// copied only when the user may open every one and never into a company's
// folder, and the copy goes only where the door lets it be written (else a
// Kielto, nothing copied).
KopiointiTulos KopioiHakemistoon(VarmuusKohde mita, const QString& kohde, const QString& juuri,
                                 const QString& yrityskansio, const QString& tilikausi);

// The archive of the period `tietokanta` into `kansio`; `tapa`
// "ainapäälle" replaces an earlier archive without asking, otherwise the
// user is asked. Shows its result; true when written.
bool VarmuuskopioiLevykkeelle(const QString& tietokanta, const QString& kansio, const QString& tapa);

// The folder proposed for archives: a mounted removable medium under
// /media/<user> or /run/media/<user> when there is one, else the home folder.
QString ArkistonOletuskansio();
