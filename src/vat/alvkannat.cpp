/*
 * Keeps the VAT rate table filled and tidy and reads it for the rest of the VAT code. The
 * namespace functions work on a bare connection; the free functions wrap the writing steps in
 * Suojaa with an error number and a routine name. LueALVkannat seeds before it reads and
 * EtsiALVkanta goes through it, so even a lookup may write to the database. Each changing routine
 * has its own transaction, confirmed as its last step.
 */
#include "vat/alvkannat.h"

#include "common/luvut.h"
#include "common/pulma.h"
#include "company/tilikausitietokanta.h"
#include "journal/istunto.h"
#include "platform/db/tietokanta.h"

namespace {
const QString kTaulu = QStringLiteral("ALVkannat");
}

void alvkannat::Alusta(Tietokanta& db)
{
    // A table in order needs no transaction (which would wait for the write
    // lock another workstation holds).
    const auto valmis = [&] {
        // The table must be found first, because the count would fail on a missing table.
        return db.Taulut().contains(kTaulu) && db.Arvo(QStringLiteral("SELECT COUNT(*) FROM ALVkannat")).toLongLong() > 0;
    };
    if (valmis()) return;
    Tapahtuma t(db);
    if (!db.Taulut().contains(kTaulu)) tilikausikanta::LuoALVkannat(db);
    // Counted again inside the transaction: another workstation may have seeded the table after
    // the check above, and the defaults would then go in twice.
    if (db.Arvo(QStringLiteral("SELECT COUNT(*) FROM ALVkannat")).toLongLong() == 0) {
        const std::pair<const char*, double> oletukset[] = {{"255", 25.5}, {"24", 24}, {"14", 14}, {"10", 10}};
        for (const auto& [koodi, prosentti] : oletukset)
            db.Suorita(QStringLiteral("INSERT INTO ALVkannat (Koodi, Prosentti, Rivijarjestys) VALUES (?, ?, ?)"),
                       {QString::fromLatin1(koodi), prosentti, db.SeuraavaAvain(kTaulu)});
    }
    t.Vahvista();
}

std::vector<AlvKanta> alvkannat::Lue(Tietokanta& db)
{
    std::vector<AlvKanta> kannat;
    for (const QVariantList& r : db.Rivit(QStringLiteral("SELECT Koodi, Prosentti FROM ALVkannat ORDER BY Rivijarjestys")))
        kannat.push_back({r[0], r[1]});
    return kannat;
}

void alvkannat::PoistaNollarivit(Tietokanta& db)
{
    Tapahtuma t(db);
    for (const QVariantList& r : db.Rivit(QStringLiteral("SELECT Rivijarjestys, Koodi, Prosentti FROM ALVkannat"))) {
        const bool koodiNolla = Val(r[1].toString()) == 0;
        const bool prosenttiNolla = r[2].isNull() || r[2].toDouble() == 0;
        // Both must be zero. Code "0" with 24 percent stays, and so does code "24" with a Null
        // percentage.
        if (koodiNolla && prosenttiNolla)
            db.Suorita(QStringLiteral("DELETE FROM ALVkannat WHERE Rivijarjestys = ?"), {r[0]});
    }
    t.Vahvista();
}

void AlustaALVkantojenTaulu(Kirjanpitoistunto& istunto)
{
    Suojaa(301, QString(), QStringLiteral("AlustaALVkantojenTaulu"), [&] { alvkannat::Alusta(istunto.db()); });
}

void AlustaALVkantojenTaulu()
{
    if (Kirjanpitoistunto* i = AvoinIstunto()) AlustaALVkantojenTaulu(*i);
}

bool ALVtauluOlemassa(const QString& tietokanta)
{
    bool on = false;
    Suojaa(234, QString(), QStringLiteral("ALVtauluOlemassa"), [&] {
        Yhteys y(tietokanta);
        on = y->Taulut().contains(kTaulu);
    });
    // Still false if the body failed and Suojaa returned, so false alone does not prove the table
    // is absent.
    return on;
}

void AlvPoistaTuplakannat(Kirjanpitoistunto& istunto)
{
    Suojaa(3808, QString(), QStringLiteral("AlvPoistaTuplakannat"), [&] {
        Tietokanta& db = istunto.db();
        // With 24/24 at order 2, 24/Null at order 5 and 24/24 at order 7, the row at 5 loses on
        // percentage and the row at 7 on order, so the row at 2 stays. Rows with a Null code are
        // left alone.
        Tapahtuma t(db);
        // A Null percentage sorts below every number.
        db.Suorita(QStringLiteral(
            "DELETE FROM ALVkannat WHERE Koodi IS NOT NULL AND EXISTS (SELECT 1 FROM ALVkannat b "
            "WHERE b.Koodi = ALVkannat.Koodi COLLATE BINARY AND b.Rivijarjestys <> ALVkannat.Rivijarjestys AND "
            "(IFNULL(b.Prosentti, -1e308) > IFNULL(ALVkannat.Prosentti, -1e308) OR "
            "(IFNULL(b.Prosentti, -1e308) = IFNULL(ALVkannat.Prosentti, -1e308) AND "
            "b.Rivijarjestys < ALVkannat.Rivijarjestys)))"));
        t.Vahvista();
    });
}

void AlvPoistaTuplakannat()
{
    if (Kirjanpitoistunto* i = AvoinIstunto()) AlvPoistaTuplakannat(*i);
}

void PoistaALVnollarivit(Tietokanta& db)
{
    Suojaa(3806, QString(), QStringLiteral("PoistaALVnollarivit"), [&] { alvkannat::PoistaNollarivit(db); });
}

std::vector<AlvKanta> LueALVkannat(Kirjanpitoistunto& istunto)
{
    AlustaALVkantojenTaulu(istunto);
    // This read runs outside Suojaa, so its errors go to the caller.
    return alvkannat::Lue(istunto.db());
}

std::optional<AlvKanta> EtsiALVkanta(Kirjanpitoistunto& istunto, const QString& koodi)
{
    for (const AlvKanta& k : LueALVkannat(istunto))
        if (!k.koodi.isNull() && k.koodi.toString() == koodi) return k;
    return std::nullopt;
}
