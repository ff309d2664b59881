/*
 * Finds clashing period labels and writes new ones in two passes. Every database is opened and
 * checked first, so a single failure there returns before any label changes; in the second pass a
 * failure is noted and the remaining periods are still written.
 */
#include "periods/samojatilikausia.h"

#include "periods/uusitilikausi.h"
#include "platform/db/tietokanta.h"

#include <memory>
#include <vector>

std::pair<int, int> EnsimmainenSamaPari(const QStringList& nimet)
{
    // The lowest first index wins: "A", "b", "B", "a" gives {0, 3}, not {1, 2}.
    for (int i = 0; i < nimet.size(); ++i)
        for (int j = i + 1; j < nimet.size(); ++j)
            if (nimet[i].compare(nimet[j], Qt::CaseInsensitive) == 0)
                return {i, j};
    return {-1, -1};
}

QStringList KirjoitaTilikaudenNimet(const QList<KausiNimi>& kaudet)
{
    QStringList virheet;
    std::vector<std::unique_ptr<Tietokanta>> yhteydet;
    for (const KausiNimi& k : kaudet) {
        try {
            auto db = Tietokanta::Avaa(k.tietokanta);
            if (!db->OnkoTaulu(QStringLiteral("OmatTiedot")))
                throw Virhe(virhe::TauluaEiLoydy, QStringLiteral("Taulua OmatTiedot ei ole."));
            yhteydet.push_back(std::move(db));
        } catch (const Virhe& v) {
            virheet << k.tietokanta + QStringLiteral(": ") + v.viesti;
        }
    }
    if (!virheet.isEmpty())
        return virheet;
    for (int i = 0; i < kaudet.size(); ++i) {
        // Index i fits both lists, because the first pass either stored a connection for every row
        // or returned.
        Tietokanta& db = *yhteydet[size_t(i)];
        try {
            Tapahtuma t(db);
            if (db.Arvo(QStringLiteral("SELECT count(*) FROM OmatTiedot")).toInt() == 0)
                LisaaOmatTiedot(db, QString(), kaudet[i].tilikausi, QString());
            else
                db.Suorita(QStringLiteral("UPDATE OmatTiedot SET TilikaudenNimi = ? WHERE rowid = (SELECT min(rowid) FROM OmatTiedot)"),
                           {kaudet[i].tilikausi});
            t.Vahvista();
        } catch (const Virhe& v) {
            virheet << kaudet[i].tietokanta + QStringLiteral(": ") + v.viesti;
        }
    }
    return virheet;
}
