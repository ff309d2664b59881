#pragma once
// The headers of the whole-period journal and of the journal of chosen
// months in every text form: TAB clipboard, fixed-width clipboard, screen
// and fixed-width file, delimited file and the two audit-software exports.
// The paper headers are in vuodenpvkpaperille.h.
#include "printouts/pvksarakkeet.h"

#include <QString>
#include <QStringList>

// The TAB clipboard header: eight lines.
QStringList VuodenPvknHeaderLeikeTab(const PvkSarakkeet& s);
// The fixed-width clipboard header: nine lines, only the headings line padded.
QStringList VuodenPvknHeaderLeikeTasa(const PvkSarakkeet& s, int L);
// The screen and fixed-width file header: ten lines, the title block
// padded to L but never cut.
QStringList VuodenPvknHeaderRuudulle(const PvkSarakkeet& s, int L);
// The delimited header naming the months it covers: nine lines.
QStringList VuodenPvknHeaderErottimella(const PvkSarakkeet& s, const QString& erotin, const QString& kuusta,
                                        const QString& kuuhun);
// The audit-software headers with all eleven headings: nine lines. The
// quote is the double quote unless the separator is a TAB.
QStringList VuodenPvknHeaderErottimellaACL(const QString& erotin);
QStringList VuodenPvknHeaderErottimellaACLdkEriRiveille(const QString& erotin);
