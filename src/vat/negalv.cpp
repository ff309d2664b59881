/*
 * Keeps the VAT carried from one journal to the next and drives the older settlement calculation.
 * The public functions wrap their work in Suojaa with an error number and a place name, while lue
 * and tallenna do the table access on the session's period database. A carry belongs to a journal
 * serial: reading looks one serial below the open journal, and storing takes the serial from the
 * caller. The settlement functions work through the shared list gAlvRivit and its count
 * gAlvRivienMaara, which they refill. The relief figures are read from a separate database file in
 * the company folder.
 */
#include "vat/negalv.h"

#include "common/kaannos.h"
#include "common/kaksdes.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "journal/istunto.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/vuorovaikutus.h"
#include "vat/alvglobaalit.h"
#include "vat/alvlaskelma.h"
#include "vat/alvsaldot.h"
#include "vat/pvkloppu.h"

#include <QFileInfo>

namespace {

const QString kNegAlv = QStringLiteral("Neg_ALV");
const QString kAlvModuuli = QStringLiteral("alv");

int avoinSarja(Kirjanpitoistunto& istunto)
{
    if (!istunto.PvkAuki()) throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Päiväkirja ei ole auki"));
    return PvkSarjaNumero(istunto.PvkTaulu());
}

// The table exists only after the first store, so a missing table, a missing row and an empty
// figure all give 0. With journal 8 open the row looked up is pvkno 7.
double lue(Kirjanpitoistunto& istunto)
{
    Tietokanta& db = istunto.db();
    const QString taulu = db.TaulunNimi(kNegAlv);
    if (taulu.isEmpty()) return 0;
    const QVariant v =
        db.Arvo(QStringLiteral("SELECT negalv FROM %1 WHERE pvkno = ? LIMIT 1").arg(Lainaa(taulu)), {avoinSarja(istunto) - 1});
    return v.isNull() ? 0 : fe_yleisvalVariant(v);
}

// Takes the signed VAT figure and turns its sign: −125.40 is stored as 125.40, while 30 or 0 is
// stored as 0, which also overwrites an earlier carry of that serial.
void tallenna(Kirjanpitoistunto& istunto, int pvkno, double luku)
{
    const double maara = luku < 0 ? -luku : 0.0;
    Tietokanta& db = istunto.db();
    IstunnonTapahtuma t(istunto);
    QString taulu = db.TaulunNimi(kNegAlv);
    if (taulu.isEmpty()) {
        db.LuoTaulu(kNegAlv, {{QStringLiteral("pvkno"), Kenttatyyppi::Double, 0}, {QStringLiteral("negalv"), Kenttatyyppi::Double, 0}});
        taulu = kNegAlv;
    }
    // Updates first and inserts only when no row was touched; this order keeps one row per serial
    // when the same month is stored again.
    if (db.Suorita(QStringLiteral("UPDATE %1 SET negalv = ? WHERE pvkno = ?").arg(Lainaa(taulu)), {maara, double(pvkno)}) == 0)
        db.Suorita(QStringLiteral("INSERT INTO %1 (pvkno, negalv) VALUES (?, ?)").arg(Lainaa(taulu)), {double(pvkno), maara});
    t.Vahvista();
}

}  // namespace

void LaskeALVlaskelmanMukaiset(Kirjanpitoistunto& istunto, const QString& kustannuspaikka)
{
    Suojaa(249, QString(), QStringLiteral("LaskeALVlaskelmanMukaiset"), [&] {
        // The rows are appended one by one below, so the list has to be emptied first; when Laske
        // gives no result it stays empty.
        TyhjennaAlvRivit();
        pvkloppu::PoistaVikatTyhjat(istunto, false);
        if (const auto rivit = alvlaskelma::Laske(istunto, istunto.db(), istunto.PvkTaulu(), kustannuspaikka, true))
            for (const AlvRivi& r : *rivit) LisaaAlvRivi(r);
        istunto.AsetaNykyinenRivi(pvkloppu::VikaAvain(istunto));
    });
}

void TeeALVlaskelma(Kirjanpitoistunto& istunto, int kysy, const QString& kustannuspaikka)
{
    Suojaa(269, QString(), QStringLiteral("TeeALVlaskelma"), [&] {
        // A settlement already in the journal is read back and the function leaves here, before
        // the posting step, so it is not posted a second time.
        if (alvsaldot::OnkoLaskelmia(istunto.db(), istunto.PvkTaulu())) {
            EtsiALVlaskelmanMukaiset(istunto);
            return;
        }
        LaskeALVlaskelmanMukaiset(istunto, kustannuspaikka);
        if (kysy == 0 && gAlvRivienMaara > 0) alvlaskelma::Kirjaa(istunto, gAlvRivit);
    });
}

double NegAlvLue(Kirjanpitoistunto& istunto)
{
    // Set outside the guarded block, so the result is 0 unless the reading got through.
    double arvo = 0;
    Suojaa(7303, kAlvModuuli, QStringLiteral("NegAlvLue"), [&] { arvo = lue(istunto); });
    return arvo;
}

double NegAlvLueKysy(Kirjanpitoistunto& istunto)
{
    double vastaus = 0;
    Suojaa(9989, kAlvModuuli, QStringLiteral("NegAlvLueKysy"), [&] {
        const double tallennettu = lue(istunto);
        const QString kehote = KielelleRuu(QStringLiteral("Anna edellisen kuun negatiivinen ALV ilman miinusmerkkiä"));
        // The stored carry is the default answer. The minus sign is added when storing because
        // tallenna keeps only negative figures: the answer 125.40 goes in as −125.40 and is stored
        // as 125.40.
        do {
            vastaus = fe_yleisval(InputBox(kehote, QString(), YleinenLukumuoto(tallennettu)));
        } while (vastaus < 0);
        tallenna(istunto, avoinSarja(istunto) - 1, -vastaus);
    });
    return vastaus;
}

void NegAlvTallenna(Kirjanpitoistunto& istunto, int pvkno, double luku)
{
    Suojaa(9988, kAlvModuuli, QStringLiteral("NegAlvTallenna"), [&] { tallenna(istunto, pvkno, luku); });
}

std::array<double, 3> alv_ALValarajahuojennustieto(const QString& vuosi)
{
    std::array<double, 3> luvut{0, 0, 0};
    Suojaa(3807, QString(), QStringLiteral("alv_ALValarajahuojennustieto"), [&] {
        const QString polku = YritysKansioPolku() + QStringLiteral("alvalara.oma");
        if (!QFileInfo::exists(polku)) return;
        auto db = Tietokanta::Avaa(polku, true);
        const auto r = db->Rivit(
            QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE Vuosi = ? LIMIT 1")
                .arg(Lainaa(QStringLiteral("315 Alarajahuojennukseen oikeuttava liikevaihto")),
                     Lainaa(QStringLiteral("316 Alarajahuojennukseen oikeuttava vero")),
                     Lainaa(QStringLiteral("317 Alarajahuojennuksen määrä")), Lainaa(QStringLiteral("ALV alarajahuojennus"))),
            {vuosi});
        // With no row for the year the three zeros stand; an empty field becomes 0 without
        // disturbing the other two.
        if (!r.empty())
            for (int i = 0; i < 3; ++i) luvut[i] = r.front()[i].isNull() ? 0 : fe_yleisvalVariant(r.front()[i]);
        db->Sulje();
    });
    return luvut;
}
