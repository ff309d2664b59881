#include "printouts/apupvk.h"

#include "journal/istunto.h"
#include "platform/db/tietokanta.h"

namespace {
const QString kKentat = QStringLiteral("Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, Laskunnumero, "
                                       "Selite1, Selite2, Debet, Kredit, Summa, Tunniste");

void Tayta(Tietokanta& db, int ensimmainen, int viimeinen)
{
    Tapahtuma t(db);
    LuoTableApuPvk(db);
    for (const QString& taulu : PaivakirjaTaulut(db)) {
        const int sarja = PvkSarjaNumero(taulu);
        if (sarja < ensimmainen || sarja > viimeinen)
            continue;
        db.Suorita(QStringLiteral("INSERT INTO temp.%1 (%2) SELECT %2 FROM main.%3 ORDER BY Rivijarjestys")
                       .arg(Lainaa(kApuPvk), kKentat, Lainaa(taulu)));
    }
    t.Vahvista();
}
} // namespace

void LuoTableApuPvk(Tietokanta& db)
{
    db.Suorita(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(Lainaa(kApuPvk)));
    db.Suorita(QStringLiteral("CREATE TEMP TABLE %1 (Tositenumero INTEGER, Paivamaara TEXT COLLATE SUOMI, "
                              "Tositelaji TEXT COLLATE SUOMI, Kustannuspaikka TEXT COLLATE SUOMI, "
                              "Laskunnumero TEXT COLLATE SUOMI, Selite1 TEXT COLLATE SUOMI, "
                              "Selite2 TEXT COLLATE SUOMI, Debet TEXT COLLATE SUOMI, Kredit TEXT COLLATE SUOMI, "
                              "Summa REAL, Tunniste TEXT COLLATE SUOMI, Rivijarjestys INTEGER)")
                   .arg(Lainaa(kApuPvk)));
}

void LuoKokoVuodenPaivakirja(Tietokanta& db) { Tayta(db, 0, 99); }

void LuoJaksonPaivakirja(Tietokanta& db, int ensimmainen, int viimeinen) { Tayta(db, ensimmainen, viimeinen); }

void PoistaApuPvk(Tietokanta& db) { db.Suorita(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(Lainaa(kApuPvk))); }

ApuPvkVahti::~ApuPvkVahti()
{
    try {
        PoistaApuPvk(db_);
    } catch (...) {
    }
}
