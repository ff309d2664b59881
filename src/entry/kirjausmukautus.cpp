/*
 * Loads and saves the layout of the ten journal columns. Both paths first fill a short table up
 * from the design layout and then read it again, so that row i of the result can be paired with
 * column i. Loading either seeds the table, leaves the caller's design alone or replaces it.
 */
#include "entry/kirjausmukautus.h"

#include "platform/db/tietokanta.h"

namespace {
const QString kTaulu = QStringLiteral("KirjausMukautus");

std::vector<QVariantList> rivit(Tietokanta& db)
{
    return db.Rivit(QStringLiteral("SELECT rowid, otsikko, leveys, nakyvissa FROM KirjausMukautus ORDER BY Rivijarjestys"));
}

void lisaa(Tietokanta& db, const SarakkeenAsetus& s)
{
    // Captions are cut to 30 characters, and visibility is stored as -1 or 0; reading accepts any
    // non-zero value as visible.
    db.Suorita(QStringLiteral("INSERT INTO KirjausMukautus (otsikko, leveys, nakyvissa) VALUES (?, ?, ?)"),
               {s.otsikko.left(30), s.leveys, s.nakyvissa ? -1 : 0});
}

// Appends the design rows that a short table lacks.
void taydenna(Tietokanta& db, const KirjausSarakkeet& suunnittelu)
{
    const size_t n = rivit(db).size();
    for (size_t i = n; i < suunnittelu.size(); ++i) lisaa(db, suunnittelu[i]);
}
}  // namespace

MukautusTulos LueKirjausMukautus(Tietokanta& db, KirjausSarakkeet& sarakkeet)
{
    Tapahtuma t(db);
    if (rivit(db).empty()) {
        for (const SarakkeenAsetus& s : sarakkeet) lisaa(db, s);
        t.Vahvista();
        return MukautusTulos::Alustettu;
    }
    taydenna(db, sarakkeet);
    t.Vahvista();
    const auto r = rivit(db);
    bool leveita = false;
    // One width above 100 is enough to accept the whole stored layout, narrow columns included.
    for (size_t i = 0; i < sarakkeet.size(); ++i)
        if (r[i][2].toInt() > 100) leveita = true;
    if (!leveita) return MukautusTulos::Ohitettu;
    for (size_t i = 0; i < sarakkeet.size(); ++i)
        sarakkeet[i] = {r[i][1].isNull() ? QString() : r[i][1].toString(), r[i][2].toInt(), r[i][3].toInt() != 0};
    return MukautusTulos::Sovellettu;
}

void TallennaKirjausMukautus(Tietokanta& db, const KirjausSarakkeet& sarakkeet, const KirjausSarakkeet& suunnittelu)
{
    Tapahtuma t(db);
    taydenna(db, suunnittelu);
    const auto r = rivit(db);
    // Rows are addressed by the rowid just read, so their stored order is left untouched.
    for (size_t i = 0; i < sarakkeet.size(); ++i)
        db.Suorita(QStringLiteral("UPDATE KirjausMukautus SET otsikko = ?, leveys = ?, nakyvissa = ? WHERE rowid = ?"),
                   {sarakkeet[i].otsikko.left(30), sarakkeet[i].leveys, sarakkeet[i].nakyvissa ? -1 : 0, r[i][0]});
    t.Vahvista();
}
