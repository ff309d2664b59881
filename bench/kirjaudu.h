#pragma once
// The login every benchmark over a data root goes through, as the program's
// start-up does it.
#include "common/globals.h"
#include "common/tiedostot.h"
#include "company/datajuuri.h"
#include "company/kirjautuminen.h"

#include <QString>
#include <cstdio>
#include <cstdlib>

// Sets up the fresh data root `juuri` as the program does at start-up (the
// shipped files, the start value of the main password) and logs in as the
// program does: a fresh root opens as the main user, who may open every
// company folder under it. Aborts when the login refuses, so that no
// benchmark goes on timing refusals.
inline void KirjauduKutenOhjelma(const QString& juuri)
{
    AsetaDatajuuri(juuri);
    AsetaToimitetutTiedostot(QStringLiteral(TAMLOR_LAHDE_DATA));
    const bool ok = AlustaDatajuuri() && SaaKaynnistaa([](QString&, QString&) { return false; });
    if (!ok || !gPaakayttaja) {
        std::fprintf(stderr, "Kirjautuminen datajuureen %s ei onnistunut\n", qPrintable(juuri));
        std::abort();
    }
}

