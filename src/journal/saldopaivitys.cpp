#include "journal/saldopaivitys.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/kaksdes.h"
#include "common/kielto.h"
#include "common/lomaketila.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "journal/aputilikartta.h"
#include "journal/istunto.h"
#include "journal/pvkglobaalit.h"
#include "journal/pvkrivi.h"
#include "journal/saldokentat.h"
#include "journal/saldot.h"
#include "platform/db/lukija.h"
#include "platform/db/lukutapahtuma.h"
#include "platform/db/tiedostoversio.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/tilapaneelit.h"
#include "platform/forms/vuorovaikutus.h"

#include <QFileInfo>
#include <cmath>
#include <QHash>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

const QColor kVaaleanHarmaa(192, 192, 192);

// The check boxes of the settings window in their order, with the member each sets.
struct Kytkin {
    const char* nimi;
    bool Saldonpaivitysasetukset::*arvo;
};
const Kytkin kKytkimet[] = {
    {"chkTamaAvaaminen", &Saldonpaivitysasetukset::tamaAvaaminen},
    {"chkTamaMuokkaaminen", &Saldonpaivitysasetukset::tamaMuokkaaminen},
    {"chkTamaAlv", &Saldonpaivitysasetukset::tamaAlv},
    {"chkTamaTulostus", &Saldonpaivitysasetukset::tamaTulostus},
    {"chkKorjaus", &Saldonpaivitysasetukset::korjaus},
    {"chkKaikkiAukiKiinni", &Saldonpaivitysasetukset::kaikkiAukiKiinni},
    {"chkKaikkiTulostus", &Saldonpaivitysasetukset::kaikkiTulostus},
};

// The switch that governs a reason; nullptr when the reason always runs.
bool Saldonpaivitysasetukset::*kytkinSyylle(const QString& syy, bool kokoKausi)
{
    if (kokoKausi) {
        if (syy == QStringLiteral("siirrytään tilikauteen") || syy == QStringLiteral("poistutaan"))
            return &Saldonpaivitysasetukset::kaikkiAukiKiinni;
        if (syy == QStringLiteral("tulostetaan")) return &Saldonpaivitysasetukset::kaikkiTulostus;
        return nullptr;
    }
    static const QStringList muokkaus = {
        QStringLiteral("pvk dos-saldoista"),      QStringLiteral("pvk win-saldoista"),
        QStringLiteral("yhdistä dos-päiväkirja"), QStringLiteral("yhdistä päiväkirja"),
        QStringLiteral("tuotu leikepöydältä"),    QStringLiteral("tito"),
        QStringLiteral("kirjausmakrot"),          QStringLiteral("deletoitu")};
    if (syy == QStringLiteral("avaa pvk") || syy == QStringLiteral("avataan päiväkirja"))
        return &Saldonpaivitysasetukset::tamaAvaaminen;
    if (muokkaus.contains(syy)) return &Saldonpaivitysasetukset::tamaMuokkaaminen;
    if (syy == QStringLiteral("korjaus")) return &Saldonpaivitysasetukset::korjaus;
    if (syy == QStringLiteral("alv")) return &Saldonpaivitysasetukset::tamaAlv;
    if (syy == QStringLiteral("tulostetaan")) return &Saldonpaivitysasetukset::tamaTulostus;
    return nullptr;
}

// Account number → first chart row with it, looked up without copying the
// text read from a journal row.
struct TekstiHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using Tilipaikat = std::unordered_map<std::string, int, TekstiHash, std::equal_to<>>;

Tilipaikat tilipaikat(const std::vector<QVariantList>& kartta, int sarake)
{
    Tilipaikat p;
    p.reserve(kartta.size() * 2);
    for (int k = 0; k < int(kartta.size()); ++k) p.try_emplace(kartta[k][sarake].toString().toStdString(), k);
    return p;
}

// An account side as the recompute reads it: trimmed; empty, "****" and
// "????" name no account.
std::string_view puoli(std::string_view teksti, std::string& varasto)
{
    const char* a = teksti.data();
    const char* b = a + teksti.size();
    auto tyhja = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (a < b && tyhja(static_cast<unsigned char>(*a))) ++a;
    while (b > a && tyhja(static_cast<unsigned char>(b[-1]))) --b;
    if (a < b && (static_cast<unsigned char>(*a) >= 0x80 || static_cast<unsigned char>(b[-1]) >= 0x80)) {
        // Blanks outside ASCII: trimmed as a text.
        varasto = QString::fromUtf8(a, b - a).trimmed().toStdString();
        a = varasto.data();
        b = a + varasto.size();
    }
    const std::string_view v(a, size_t(b - a));
    if (v.empty() || v == "****" || v == "????") return {};
    return v;
}

// Walks the rows of a journal in stored order and hands each row's account
// sides (as `puoli` reads them) and amount to `rivi(debet, kredit, summa,
// selite)`; `selite()` reads the row's explanation. The walk reads the
// engine's rows in place: a month holds some 100 000 rows and the recompute
// runs whenever a journal is opened.
template <class Rivi>
void kayRivit(Tietokanta& db, const QString& taulu, std::optional<qint64> asti, Rivi&& rivi)
{
    Lukija rivit(db,
                 asti ? QStringLiteral("SELECT Debet, Kredit, Summa, Selite1 FROM %1 WHERE %2 <= ? ORDER BY %2")
                            .arg(Lainaa(taulu), Lainaa(kRivijarjestys))
                      : QStringLiteral("SELECT Debet, Kredit, Summa, Selite1 FROM %1 ORDER BY %2")
                            .arg(Lainaa(taulu), Lainaa(kRivijarjestys)),
                 asti ? QVariantList{*asti} : QVariantList{});
    std::string v1, v2;
    auto selite = [&] { return rivit.Teksti(3); };
    while (rivit.Seuraava()) {
        double summa = 0;
        if (rivit.OnLuku(2))
            summa = rivit.Luku(2);
        else if (!rivit.OnNull(2))
            summa = fe_yleisval(rivit.Teksti(2));
        rivi(puoli(rivit.Utf8(0), v1), puoli(rivit.Utf8(1), v2), summa, selite);
    }
}

// Adds each amount of a journal to its accounts, bringing the sum to cents
// after every addition.
// `luettu` (optional) counts the rows read; every few thousand rows
// `edistys` hears the count, and a stop ends the walk with virhe::Keskeytetty.
template <class Puuttuva>
void laskeRivit(Tietokanta& db, const QString& taulu, const Tilipaikat& paikka, double* debet, double* kredit,
                Puuttuva&& puuttuu, qint64* luettu = nullptr, const AjonEdistys& edistys = {})
{
    // An account the chart lacks is handed on the first time only: a month
    // may name one on every row.
    std::unordered_set<std::string, TekstiHash, std::equal_to<>> puuttuvat;
    kayRivit(db, taulu, std::nullopt, [&](std::string_view d, std::string_view c, double summa, auto&& selite) {
        if (luettu && (++*luettu & 0x3fff) == 0 && !Edisty(edistys, *luettu, -1))
            throw Virhe(virhe::Keskeytetty, QStringLiteral("Saldojen päivitys keskeytettiin."));
        const auto puuttuuKerran = [&](std::string_view tili) {
            if (puuttuvat.find(tili) != puuttuvat.end()) return;
            puuttuvat.emplace(tili);
            puuttuu(QString::fromUtf8(tili.data(), qsizetype(tili.size())), selite);
        };
        if (!d.empty()) {
            const auto it = paikka.find(d);
            if (it != paikka.end())
                debet[it->second] = KaksDes(debet[it->second] + summa);
            else
                puuttuuKerran(d);
        }
        if (!c.empty()) {
            const auto it = paikka.find(c);
            if (it != paikka.end())
                kredit[it->second] = KaksDes(kredit[it->second] + summa);
            else
                puuttuuKerran(c);
        }
    });
}

using saldopaivitys::Kuukaudensummat;

// The month's totals, of the rows up to the order key `asti` when given.
Kuukaudensummat kuukaudenSummat(Tietokanta& db, const QString& taulu, std::optional<qint64> asti = std::nullopt)
{
    Kuukaudensummat m;
    kayRivit(db, taulu, asti, [&](std::string_view d, std::string_view c, double summa, auto&& selite) {
        if (!d.empty()) {
            auto& t = m.tili(d, selite);
            t.debet = KaksDes(t.debet + summa);
        }
        if (!c.empty()) {
            auto& t = m.tili(c, selite);
            t.kredit = KaksDes(t.kredit + summa);
        }
    });
    return m;
}

// The last month run of each session that found the columns as the rows
// give them and wrote nothing: the journal and columns it read, the file as
// that read saw it, and the accounts it found missing. While the file stays
// so (no commit has written it since, by anyone; a commit that wrote only
// the session's temporary tables leaves it so), the columns still hold what
// the rows give.
struct LaskettuKuukausi {
    QString taulu, debet, kredit;
    Tiedostotila tila;
    std::vector<saldopaivitys::PuuttuvaTili> puuttuvat;
};
std::unordered_map<const Kirjanpitoistunto*, LaskettuKuukausi>& laskettuKuukausi()
{
    static std::unordered_map<const Kirjanpitoistunto*, LaskettuKuukausi> m;
    return m;
}

void muistaKuukausi(Kirjanpitoistunto& istunto, LaskettuKuukausi l)
{
    auto& m = laskettuKuukausi();
    if (m.find(&istunto) == m.end())
        QObject::connect(&istunto, &QObject::destroyed, [p = &istunto] { laskettuKuukausi().erase(p); });
    m[&istunto] = std::move(l);
}

// The period files whose every column a whole-period run found as the rows
// give them, by file, with the file as it stood then. While a file stays so
// (no commit reached it, by anyone), its columns still hold what the rows
// give, and the run on leaving or entering the period reads no rows. The
// stamp outlives the connection, so the memory holds from a period's open to
// leaving it.
std::unordered_map<std::string, Tiedostotila>& kaikkiOikein()
{
    static std::unordered_map<std::string, Tiedostotila> m;
    return m;
}

std::string tiedostonAvain(Tietokanta& db)
{
    return QFileInfo(db.Polku()).canonicalFilePath().toStdString();
}

// The mark kept in the period file itself, so that it outlives the program
// and holds for every workstation: the one row of `Saldomerkki` holds the
// header change counter and the schema cookie the file had right after the
// commit that wrote it, a commit after which every column of the chart was
// what the rows give. The schema cookie keeps a copy made page by page by
// the engine (which sets the copy's counter and cookie to the target's own
// plus one) from matching a mark it carried over by chance.
// Under the rollback journal every commit that changes the file raises that
// counter by exactly one, so the mark holds while the file's counter still
// equals it: any later commit by anyone (this program, another workstation,
// an older copy of the program, a tool) that did not itself move the mark
// leaves it behind for good. A file in write-ahead-log mode, whose commits do
// not raise the counter, never holds its mark. The mark is written only
// inside the commit it speaks of: by the whole period's recompute (in its own
// write, or in a small commit of its own when it found every column right)
// and moved by the row commit when it held as the write began.
const QString kMerkkitaulu = QStringLiteral("Saldomerkki");
// The rule the mark vouches for: a program that computes the columns by
// another rule writes another number and trusts only its own.
constexpr qint64 kMerkinMuoto = 1;

struct Merkki {
    quint32 laskuri = 0, skeema = 0;
};
// A stored number that a header field of four bytes can hold.
std::optional<quint32> merkinLuku(const QVariant& v)
{
    bool ok = false;
    const double luku = v.isNull() ? -1 : v.toDouble(&ok);
    if (!ok || luku < 0 || luku > 4294967295.0 || luku != std::floor(luku)) return std::nullopt;
    return quint32(luku);
}

// The stored mark; none when the table, its one row or its format is not there.
std::optional<Merkki> tallennettuMerkki(Tietokanta& db)
{
    if (!db.OnkoTaulu(kMerkkitaulu)) return std::nullopt;
    const auto rivit = db.Rivit(QStringLiteral("SELECT Muoto, Laskuri, Skeema FROM %1").arg(Lainaa(kMerkkitaulu)));
    if (rivit.size() != 1 || rivit[0][0].isNull() || rivit[0][0].toLongLong() != kMerkinMuoto) return std::nullopt;
    const auto laskuri = merkinLuku(rivit[0][1]), skeema = merkinLuku(rivit[0][2]);
    if (!laskuri || !skeema) return std::nullopt;
    return Merkki{*laskuri, *skeema};
}

bool merkkiPatee(const std::optional<Merkki>& merkki, const Tiedostotila& tila)
{
    return merkki && tila.saatu && tila.palautusloki && merkki->laskuri == tila.laskuri && merkki->skeema == tila.skeema;
}

// The file as one read sees it, and whether its mark holds there. Outside
// transactions only.
struct Merkinluku {
    Tiedostotila tila;
    bool patee = false;
};
Merkinluku lueMerkki(Tietokanta& db)
{
    Merkinluku m;
    if (db.TapahtumaAuki()) return m;
    Lukutapahtuma luku(db);
    const auto merkki = tallennettuMerkki(db);
    m.tila = TiedostonTila(db);
    m.patee = merkkiPatee(merkki, m.tila);
    return m;
}

// Writes the mark `laskuri` inside the caller's write transaction, the table
// made when missing.
void kirjoitaMerkki(Tietokanta& db, quint32 laskuri)
{
    if (!db.OnkoTaulu(kMerkkitaulu))
        db.LuoTaulu(kMerkkitaulu, {{QStringLiteral("Muoto"), Kenttatyyppi::Long, 0},
                                   {QStringLiteral("Laskuri"), Kenttatyyppi::Double, 0},
                                   {QStringLiteral("Skeema"), Kenttatyyppi::Double, 0}});
    db.Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(kMerkkitaulu)));
    // The cookie as this transaction leaves it (the table made above counts).
    const qint64 skeema = db.Rivit(QStringLiteral("PRAGMA schema_version")).at(0).at(0).toLongLong();
    db.Suorita(QStringLiteral("INSERT INTO %1 (Muoto, Laskuri, Skeema) VALUES (?, ?, ?)").arg(Lainaa(kMerkkitaulu)),
               {kMerkinMuoto, double(laskuri), double(quint32(skeema))});
}

// The marks in memory that held for the file as `ennen` hold for it as
// `jalkeen`: a commit between them changed nothing the columns depend on.
void siirraMuistetut(const Tiedostotila& ennen, const Tiedostotila& jalkeen)
{
    for (auto& [istunto, l] : laskettuKuukausi())
        if (l.tila == ennen) l.tila = jalkeen;
    for (auto& [avain, tila] : kaikkiOikein())
        if (tila == ennen) tila = jalkeen;
}

// A whole-period run found every column right with the file as `oikein`,
// and the file's mark does not hold: the mark is written in a small commit
// of its own, if nothing has reached the file since. It is tried once, on a
// connection of its own that waits for no lock, so a file that is locked,
// busy with readers, read-only or refused simply gets no mark and the run
// goes on as if none was asked for. A connection the program opened
// read-only writes none. The marks in memory move over that commit, which
// wrote nothing else.
void merkitseErikseen(Tietokanta& db, const Tiedostotila& oikein)
{
    if (!oikein.saatu || !oikein.palautusloki || db.Polku().isEmpty() || db.TapahtumaAuki() || !Kirjoitettava(db))
        return;
    try {
        auto oma = Tietokanta::Avaa(db.Polku());
        oma->AsetaOdotus(0);
        // The header first, then the engine's counts (as the row commit's marks).
        const Tiedostotila tila = TiedostonTila(*oma);
        const Tiedostoleima ennen = Tiedostoversio(*oma);
        if (!(tila == oikein) || !ennen.saatu) return;
        {
            Tapahtuma t(*oma);
            if (!(Tiedostoversio(*oma) == ennen)) return;
            kirjoitaMerkki(*oma, tila.laskuri + 1);
            t.Vahvista();
        }
        const Tiedostotila jalkeen = TiedostonTila(*oma);
        const Tiedostoleima leima = Tiedostoversio(*oma);
        oma->Sulje();
        if (!leima.saatu || leima.yhteyskerta != ennen.yhteyskerta || leima.muut != ennen.muut ||
            leima.oma != ennen.oma + 1)
            return;
        if (!jalkeen.saatu || jalkeen.laite != tila.laite || jalkeen.numero != tila.numero ||
            jalkeen.laskuri != tila.laskuri + 1)
            return;
        siirraMuistetut(oikein, jalkeen);
    } catch (...) {
        // No mark: the next run after a start reads the rows.
    }
}

std::function<void(saldopaivitys::Valikohta)>& valikohdanAskel()
{
    static std::function<void(saldopaivitys::Valikohta)> askel;
    return askel;
}

void valikohta(saldopaivitys::Valikohta kohta)
{
    if (const auto& askel = valikohdanAskel()) askel(kohta);
}

// The one rule by which a recompute writes: what it writes is what the rows
// give as they stand when it writes, so it never undoes a save another
// workstation made while it read. `lue` reads the rows and the chart's
// columns and tells whether any column must be written (keeping what it
// found), `kirjoita` writes that, and `tapahtumassa` runs it inside the
// caller's write transaction.
//   - Inside a transaction already open (the caller's write), the reads and
//     the write are both inside it, and no other save can come between.
//   - Otherwise the rows and the columns are read in one read of the file
//     (a save of another workstation waits for it instead of coming between
//     the two), and columns that are all right take no write transaction.
//     The write looks, once it holds the write lock, whether anything reached
//     the file since that read; if so, the rows and the columns are read
//     again inside the write, where no other save can come.
// `oikein` is the file as the read saw it when it found every column right
// (outside transactions only), for the marks that let the next run skip.
// With `merkitse` (a run over the whole period) the write also writes the
// mark kept in the file, when it holds the write lock with nothing reached
// the file since the read: the file's counter is then the one the read saw,
// and the write's commit raises it by one.
struct Laskenta {
    bool kirjoitettu = false;
    Tiedostotila oikein;
};
Laskenta laskeJaKirjoita(Tietokanta& db, const std::function<bool()>& lue, const std::function<void()>& kirjoita,
                         const std::function<void(const std::function<void()>&)>& tapahtumassa, bool merkitse = false)
{
    Laskenta tulos;
    if (db.TapahtumaAuki()) {
        if (lue()) {
            tapahtumassa(kirjoita);
            tulos.kirjoitettu = true;
        }
        return tulos;
    }
    Tiedostoleima luettu;
    Tiedostotila tila;
    {
        Lukutapahtuma luku(db);
        luettu = Tiedostoversio(db);
        if (!lue()) {
            tulos.oikein = TiedostonTila(db);
            return tulos;
        }
        if (merkitse) tila = TiedostonTila(db);
    }
    valikohta(saldopaivitys::Valikohta::EnnenKirjoitusta);
    tapahtumassa([&] {
        const bool sama = Tiedostoversio(db) == luettu;
        if (!sama && !lue()) return;
        kirjoita();
        tulos.kirjoitettu = true;
        if (!merkitse || !sama || !tila.saatu || !tila.palautusloki) return;
        try {
            kirjoitaMerkki(db, tila.laskuri + 1);
        } catch (const Virhe&) {
            // No mark: the next run after a start reads the rows.
        }
    });
    return tulos;
}

// The whole period's recompute that writes only what differs (`edistys`
// hears the rows read; a stop ends it with virhe::Keskeytetty, nothing
// written), the writes inside `tapahtumassa`'s transaction. With `muistista`
// a file whose stamp a run that found every column right left is not read,
// nor one whose own mark holds. True when something was written.
bool paivitaKaikkiTarvittaessa(Tietokanta& db, bool muistista, const AjonEdistys& edistys,
                               const std::function<void(const std::function<void()>&)>& tapahtumassa)
{
    const std::string avain = tiedostonAvain(db);
    auto& muisti = kaikkiOikein();
    if (const auto it = muisti.find(avain); it != muisti.end()) {
        if (muistista && it->second == TiedostonTila(db)) return false;
        muisti.erase(it);
    }
    if (muistista) {
        // A run of this program or another one, in this session or an
        // earlier one, found every column right, and nothing has reached
        // the file since.
        const Merkinluku merkki = lueMerkki(db);
        if (merkki.patee) {
            muisti[avain] = merkki.tila;
            return false;
        }
    }
    saldopaivitys::KaikkiMuutokset m;
    std::optional<Merkki> merkki;
    const Laskenta l = laskeJaKirjoita(
        db,
        [&] {
            m = saldopaivitys::LaskeKaikkiMuutokset(db, edistys);
            merkki = tallennettuMerkki(db);
            return !m.rivit.empty();
        },
        [&] {
            for (const QVariantList& r : m.rivit) db.Suorita(m.sql, r);
        },
        tapahtumassa, true);
    if (l.oikein.saatu) {
        muisti[avain] = l.oikein;
        if (!merkkiPatee(merkki, l.oikein)) merkitseErikseen(db, l.oikein);
    }
    return l.kirjoitettu;
}

}  // namespace

QString SaldonpaivitysTiedosto() { return YritysKansioPolku() + QStringLiteral("saldpaiv.oma"); }

Saldonpaivitysasetukset LueSaldonpaivitysasetukset()
{
    // The window's form state file; a switch without a line keeps the
    // default of Saldonpaivitysasetukset, as the window's boxes do.
    Saldonpaivitysasetukset a;
    if (YritysKansioPolku().isEmpty()) return a;
    for (const LomakeRivi& r : LueLomaketila(SaldonpaivitysTiedosto()))
        for (const Kytkin& k : kKytkimet)
            if (r.avain == QLatin1String(k.nimi)) a.*(k.arvo) = ValintaruutuTosi(r.arvo);
    return a;
}

void TallennaSaldonpaivitysasetukset(const Saldonpaivitysasetukset& a)
{
    QStringList rivit;
    for (const Kytkin& k : kKytkimet)
        rivit << Lomakerivi(QLatin1String(k.nimi), a.*(k.arvo) ? QStringLiteral("1") : QStringLiteral("0"));
    KirjoitaLomaketila(SaldonpaivitysTiedosto(), rivit);
}

bool SaldonpaivitysSallittu(const QString& syy, bool kokoKausi)
{
    const auto kytkin = kytkinSyylle(syy, kokoKausi);
    if (!kytkin) return true;
    try {
        return LueSaldonpaivitysasetukset().*kytkin;
    } catch (const Virhe&) {
        return true;  // an unreadable file leaves the built-in state: every switch on
    }
}

namespace saldopaivitys {

OmaKirjoitus::OmaKirjoitus(Kirjanpitoistunto& istunto) : istunto_(istunto)
{
    Tietokanta& db = istunto.db();
    if (!db.OnAuki() || db.TapahtumaAuki()) return;
    const auto& laskettu = laskettuKuukausi();
    const auto& kaikki = kaikkiOikein();
    // The mark kept in the file, then the header, then the engine's counts
    // (see Valmis): a commit between the mark and the header leaves the mark
    // behind the counter, and one after the header shows in the counts.
    std::optional<Merkki> merkki;
    try {
        merkki = tallennettuMerkki(db);
    } catch (const Virhe&) {
    }
    if (!merkki && laskettu.empty() && kaikki.empty()) return;
    tila_ = TiedostonTila(db);
    leima_ = Tiedostoversio(db);
    if (!tila_.saatu || !leima_.saatu) return;
    merkki_ = merkkiPatee(merkki, tila_);
    if (const auto it = laskettu.find(&istunto); it != laskettu.end()) {
        const LaskettuKuukausi& l = it->second;
        // A run that found missing accounts is left behind: a write may change
        // which accounts the month names.
        kuukausi_ = l.tila == tila_ && l.puuttuvat.empty() && istunto.PvkAuki() && l.taulu == istunto.PvkTaulu() &&
                    l.debet == istunto.DebetKentta() && l.kredit == istunto.KreditKentta();
    }
    if (!kaikki.empty()) {
        avain_ = tiedostonAvain(db);
        if (const auto it = kaikki.find(avain_); it != kaikki.end()) kaikki_ = it->second == tila_;
    }
}

void OmaKirjoitus::EnnenVahvistusta()
{
    // The mark held as the write began and nothing else has reached the
    // file since (the write lock keeps it so until the commit): after this
    // commit, which raises the counter by one, the columns are still what
    // the rows give. A side the chart lacked leaves it behind.
    if (!merkki_ || puuttui_) return;
    Tietokanta& db = istunto_.db();
    if (!db.TapahtumaAuki()) return;
    try {
        if (!(Tiedostoversio(db) == leima_)) return;
        kirjoitaMerkki(db, tila_.laskuri + 1);
    } catch (const Virhe&) {
        // No mark: the next run after a start reads the rows.
    }
}

void OmaKirjoitus::Valmis()
{
    if (!kuukausi_ && !kaikki_) return;
    Tietokanta& db = istunto_.db();
    if (!db.OnAuki() || db.TapahtumaAuki()) return;
    // The header first, then the engine's counts: when the counts show this
    // connection's one commit and no other since the write began, the header
    // read before them shows that commit alone as well.
    const Tiedostotila tila = TiedostonTila(db);
    const Tiedostoleima leima = Tiedostoversio(db);
    if (!leima.saatu || leima.yhteyskerta != leima_.yhteyskerta || leima.muut != leima_.muut ||
        leima.oma != leima_.oma + 1)
        return;
    if (!tila.saatu || tila.laite != tila_.laite || tila.numero != tila_.numero || tila.laskuri != tila_.laskuri + 1)
        return;
    if (kuukausi_ && !puuttui_) {
        auto& laskettu = laskettuKuukausi();
        // Gone or moved when a run inside the write read the rows again.
        if (const auto it = laskettu.find(&istunto_); it != laskettu.end() && it->second.tila == tila_)
            it->second.tila = tila;
    }
    if (kaikki_) {
        auto& kaikki = kaikkiOikein();
        if (const auto it = kaikki.find(avain_); it != kaikki.end() && it->second == tila_) it->second = tila;
    }
}

void Kuukaudensummat::Lisaa(std::string_view debet, std::string_view kredit, double summa,
                            const std::function<QString()>& selite)
{
    const std::string_view d = puoli(debet, v1_), c = puoli(kredit, v2_);
    if (!d.empty()) {
        Tili& t = tili(d, selite);
        t.debet = KaksDes(t.debet + summa);
    }
    if (!c.empty()) {
        Tili& t = tili(c, selite);
        t.kredit = KaksDes(t.kredit + summa);
    }
}

void Kuukaudensummat::Liita(const Kuukaudensummat& jalkeen)
{
    std::vector<const std::pair<const std::string, Tili>*> jarjestyksessa(jalkeen.tilit.size());
    for (const auto& t : jalkeen.tilit) jarjestyksessa[t.second.jarjestys] = &t;
    for (const auto* t : jarjestyksessa) {
        Tili& oma = tili(t->first, [&] { return t->second.selite; });
        // Both sums are whole cents, so the total is the same as the one
        // brought to cents row by row.
        oma.debet = KaksDes(oma.debet + t->second.debet);
        oma.kredit = KaksDes(oma.kredit + t->second.kredit);
    }
}

std::vector<PuuttuvaTili> LaskeKuukausi(Kirjanpitoistunto& istunto, const QString& syy, int i, int n,
                                        QString* paikka, const Loppurivit* loppu)
{
    QString omaPaikka;
    QString& p = paikka ? *paikka : omaPaikka;
    std::vector<PuuttuvaTili> puuttuvat;
    p = QStringLiteral("1");
    if (!SaldonpaivitysSallittu(syy, false)) return puuttuvat;
    p = QStringLiteral("2");
    Tiimalasi tiimalasi;
    if (!istunto.PvkAuki()) throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Päiväkirja ei ole auki"));
    const QString taulu = istunto.PvkTaulu();
    const QString dk = istunto.DebetKentta(), kk = istunto.KreditKentta();
    Tietokanta& db = istunto.db();

    auto& laskettu = laskettuKuukausi();
    if (const auto it = laskettu.find(&istunto); it != laskettu.end()) {
        const LaskettuKuukausi& l = it->second;
        // A printout after a run of the same month that found every column
        // right, with nothing written to the file since (by this program or
        // another workstation), finds them right still: the rows are not read
        // again, and the accounts the chart lacks are those that run found.
        // Inside a transaction the rows may hold writes that are not in the
        // file and may yet be undone, so the rows are read there.
        if (syy == QStringLiteral("tulostetaan") && !loppu && !db.TapahtumaAuki() && l.taulu == taulu &&
            l.debet == dk && l.kredit == kk && l.tila == TiedostonTila(db)) {
            aputilikartta::Vanhenna(istunto, Kirjanpitoistunto::Nakyma::Luvut);
            return l.puuttuvat;
        }
        laskettu.erase(it);
    }

    p = QStringLiteral("3");
    const TilapaneelinTila edistysEnnen = TilapaneelinTiedot(panlEdistys);
    AsetaTilapaneelinTaytto(panlEdistys, 1, n > 0 ? (i - 1) * 100 / n : 0);
    AsetaTilapaneelinVarit(panlEdistys, kVaaleanHarmaa, QColor(255, 255, 255));
    AsetaTilapaneeli(panlOhje, KielelleRuu(QStringLiteral(" Päivitän saldoja:  ")) + PvkNayttonimi(taulu),
                     kVaaleanHarmaa, QColor(0, 0, 0));

    struct Kirjoitus {
        QVariant rowid;
        double debet, kredit;
    };
    std::vector<Kirjoitus> kirjoitukset;
    QStringList muuttuneet;
    // The month's rows summed, then the chart's columns beside them: what
    // must be written to make the columns what the rows give.
    const auto lue = [&] {
        kirjoitukset.clear();
        muuttuneet.clear();
        puuttuvat.clear();
        p = QStringLiteral("5");
        Kuukaudensummat summat =
            kuukaudenSummat(db, taulu, loppu ? std::optional<qint64>(loppu->jalkeen) : std::nullopt);
        if (loppu) summat.Liita(loppu->summat);
        valikohta(Valikohta::LukujenValissa);

        p = QStringLiteral("18");
        // The chart rows whose columns may change: those the month names, and
        // those that hold anything but zeros now (an account the month no
        // longer names goes back to zero). The rest already hold the zeros
        // the month gives them, so a large chart costs no more than the
        // accounts in use.
        QStringList nimetyt;
        for (const auto& [nimi, tili] : summat.tilit) nimetyt << QString::fromStdString(nimi);
        {
            Lukija kartta(db, QStringLiteral("SELECT rowid, Tilinumero, %1, %2 FROM Tilikartta "
                                             "WHERE %1 IS NULL OR %2 IS NULL OR %1 <> 0 OR %2 <> 0 "
                                             "OR (Tilinumero COLLATE BINARY) IN (SELECT value FROM json_each(?)) "
                                             "ORDER BY Tilinumero")
                                  .arg(Lainaa(dk), Lainaa(kk)),
                          {ListaArvona(nimetyt)});
            while (kartta.Seuraava()) {
                p = QStringLiteral("21");
                double debet = 0, kredit = 0;
                if (!kartta.OnNull(1)) {
                    const auto it = summat.tilit.find(kartta.Utf8(1));
                    if (it != summat.tilit.end()) {
                        it->second.kartassa = true;
                        debet = it->second.debet;
                        kredit = it->second.kredit;
                    }
                }
                const QVariant d = kartta.Arvo(2), k = kartta.Arvo(3);
                const bool samat = !d.isNull() && !k.isNull() && d.toDouble() == debet && k.toDouble() == kredit;
                if (samat) continue;
                kirjoitukset.push_back({kartta.Arvo(0), debet, kredit});
                muuttuneet << kartta.Teksti(1);
            }
        }
        // The accounts the chart lacks, in the order the month names them.
        std::vector<const std::pair<const std::string, Kuukaudensummat::Tili>*> jarjestyksessa(summat.tilit.size());
        for (const auto& tili : summat.tilit) jarjestyksessa[tili.second.jarjestys] = &tili;
        for (const auto* tili : jarjestyksessa)
            if (!tili->second.kartassa) puuttuvat.push_back({QString::fromStdString(tili->first), tili->second.selite});
        return !kirjoitukset.empty();
    };
    const auto kirjoita = [&] {
        p = QStringLiteral("20");
        for (const Kirjoitus& w : kirjoitukset)
            db.Suorita(
                QStringLiteral("UPDATE Tilikartta SET %1 = ?, %2 = ? WHERE rowid = ?").arg(Lainaa(dk), Lainaa(kk)),
                {w.debet, w.kredit, w.rowid});
    };
    const Laskenta l = laskeJaKirjoita(db, lue, kirjoita, [&](const std::function<void()>& tee) {
        IstunnonTapahtuma t(istunto);
        tee();
        // Before the announcement: a window that hears it reads the view anew.
        aputilikartta::Vanhenna(istunto, Kirjanpitoistunto::Nakyma::Luvut);
        if (!muuttuneet.isEmpty()) t.Ilmoita({Muutos::Saldot, taulu, muuttuneet});
        t.Vahvista();
    });
    p = QStringLiteral("22");
    AsetaTilapaneelinTaytto(panlEdistys, 1, n > 0 ? i * 100 / n : 100);

    p = QStringLiteral("24");
    // The account view is computed again when next read, even when no month
    // value changed.
    aputilikartta::Vanhenna(istunto, Kirjanpitoistunto::Nakyma::Luvut);
    // A read that found every column right: the columns are what these rows
    // give while the file stays as that read saw it.
    if (l.oikein.saatu && !loppu) muistaKuukausi(istunto, {taulu, dk, kk, l.oikein, puuttuvat});

    p = QStringLiteral("27");
    AsetaTilapaneelinTaytto(panlEdistys, 0, 0);
    AsetaTilapaneelinVarit(panlEdistys, edistysEnnen.tausta, edistysEnnen.edusta);
    AsetaTilapaneeli(panlOhje, QString());
    p = QStringLiteral("28");
    return puuttuvat;
}

void LaskeKaikki(Tietokanta& db)
{
    KaikkiMuutokset m;
    laskeJaKirjoita(
        db,
        [&] {
            m = LaskeKaikkiMuutokset(db);
            return !m.rivit.empty();
        },
        [&] {
            for (const QVariantList& r : m.rivit) db.Suorita(m.sql, r);
        },
        [&](const std::function<void()>& tee) {
            Tapahtuma t(db);
            tee();
            t.Vahvista();
        },
        true);
}

KaikkiMuutokset LaskeKaikkiMuutokset(Tietokanta& db, const AjonEdistys& edistys)
{
    const QStringList pvkt = PaivakirjaTaulut(db);
    const int n = int(pvkt.size());
    QStringList sarakkeet = {QStringLiteral("rowid"), QStringLiteral("Tilinumero"), QStringLiteral("Tilinavausdebet"),
                             QStringLiteral("Tilinavauskredit")};
    for (int s = 1; s <= n; ++s)
        sarakkeet << Lainaa(saldokentat::DebetNimi(s)) << Lainaa(saldokentat::KreditNimi(s));
    const auto kartta = db.Rivit(
        QStringLiteral("SELECT %1 FROM Tilikartta ORDER BY Tilinumero").arg(sarakkeet.join(QStringLiteral(", "))));
    const int m = int(kartta.size());
    const Tilipaikat paikat = tilipaikat(kartta, 1);
    valikohta(Valikohta::LukujenValissa);

    std::vector<double> summat(size_t(2) * n * m, 0.0);
    qint64 luettu = 0;
    for (const QString& taulu : pvkt) {
        const int s = PvkSarjaNumero(taulu);
        if (s < 1 || s > n)
            throw Virhe(virhe::EiKokoelmassa,
                        QStringLiteral("Päiväkirjan %1 järjestysnumero ei sovi päiväkirjojen määrään %2").arg(taulu).arg(n));
        double* d = summat.data() + size_t(2) * (s - 1) * m;
        laskeRivit(db, taulu, paikat, d, d + m, [](const QString&, auto&&) {}, &luettu, edistys);
    }
    if (!Edisty(edistys, luettu, luettu))
        throw Virhe(virhe::Keskeytetty, QStringLiteral("Saldojen päivitys keskeytettiin."));

    KaikkiMuutokset tulos;
    QStringList asetukset = {QStringLiteral("Tilinavausdebet = ?"), QStringLiteral("Tilinavauskredit = ?")};
    for (int s = 1; s <= n; ++s) {
        asetukset << Lainaa(saldokentat::DebetNimi(s)) + QStringLiteral(" = ?");
        asetukset << Lainaa(saldokentat::KreditNimi(s)) + QStringLiteral(" = ?");
    }
    tulos.sql = QStringLiteral("UPDATE Tilikartta SET %1 WHERE rowid = ?").arg(asetukset.join(QStringLiteral(", ")));
    // A value differs when it is Null or not the number the rows give.
    const auto eri = [](const QVariant& nyt, double oikea) { return nyt.isNull() || nyt.toDouble() != oikea; };
    for (int k = 0; k < m; ++k) {
        const QVariantList& r = kartta[k];
        const int sarake = paikat.find(r[1].toString().toStdString())->second;
        QVariantList a;
        a.reserve(2 * n + 3);
        a << fe_KaksDes(SummaArvo(r[2])) << fe_KaksDes(SummaArvo(r[3]));
        bool muuttuu = eri(r[2], a[0].toDouble()) || eri(r[3], a[1].toDouble());
        for (int s = 1; s <= n; ++s) {
            const double* d = summat.data() + size_t(2) * (s - 1) * m;
            a << d[sarake] << d[m + sarake];
            muuttuu = muuttuu || eri(r[2 + 2 * s], d[sarake]) || eri(r[3 + 2 * s], d[m + sarake]);
        }
        if (!muuttuu) continue;
        a << r[0];
        tulos.rivit.push_back(std::move(a));
    }
    return tulos;
}

void UnohdaMuistetut()
{
    laskettuKuukausi().clear();
    kaikkiOikein().clear();
}

std::function<void(Valikohta)> AsetaValikohta(std::function<void(Valikohta)> askel)
{
    std::swap(valikohdanAskel(), askel);
    return askel;
}

void RaportoiPuuttuvat(const std::vector<PuuttuvaTili>& puuttuvat)
{
    if (puuttuvat.empty()) return;
    QString viesti = KielelleRuu(QStringLiteral("Tilikartassa ei ole tilejä:")) + QChar(10);
    gPuuttuvatTilit.clear();
    gPuuttuvatTilitNimet.clear();
    for (const PuuttuvaTili& p : puuttuvat) {
        viesti += p.tili + QStringLiteral(", ");
        gPuuttuvatTilit += p.tili + QStringLiteral(", ");
        gPuuttuvatTilitNimet += p.selite + QChar(7);
    }
    viesti.chop(2);
    if (gPuuttuvatKerataan == QStringLiteral("True")) return;
    MsgBox(viesti, vbExclamation + vbOKOnly);
}

}  // namespace saldopaivitys

void PaivitaTamanKuunSaldot(Kirjanpitoistunto& istunto, const QString& syy, int i, int n)
{
    QString paikka = QStringLiteral("0");
    std::vector<saldopaivitys::PuuttuvaTili> puuttuvat;
    try {
        puuttuvat = saldopaivitys::LaskeKuukausi(istunto, syy, i, n, &paikka);
    } catch (...) {
        se_KirjaaPoikkeus(std::current_exception(), 189, QString(),
                          QStringLiteral("PaivitaTamanKuunSaldot, paikka = ") + paikka);
        return;
    }
    if (syy != QStringLiteral("korjaus") && gVerkkotilioteLiitetaan == 0) saldopaivitys::RaportoiPuuttuvat(puuttuvat);
}

void PaivitaTamanKuunSaldot(const QString& syy, int i, int n)
{
    Kirjanpitoistunto* istunto = AvoinIstunto();
    if (!istunto) return;
    PaivitaTamanKuunSaldot(*istunto, syy, i, n);
}

namespace {

// A run the user asked for reads the rows whatever the file's stamp says.
bool muististaKay(const QString& syy)
{
    return syy != QStringLiteral("käsketään valikosta");
}

}  // namespace

void PaivitaKaikkiSaldot(Kirjanpitoistunto& istunto, const QString& syy, const std::optional<QString>& /*hiljaa*/)
{
    // Quiet or not, no window is touched here: the account view only learns
    // that it lags, and is computed when a window reads it.
    if (!SaldonpaivitysSallittu(syy, true)) return;
    Tiimalasi tiimalasi;
    Suojaa(166, QString(), QStringLiteral("PaivitaKaikkiSaldot"), [&] {
        const bool kirjoitettu = paivitaKaikkiTarvittaessa(istunto.db(), muististaKay(syy), {}, [&](const std::function<void()>& kirjoita) {
            IstunnonTapahtuma t(istunto);
            kirjoita();
            aputilikartta::Vanhenna(istunto, Kirjanpitoistunto::Nakyma::Luvut);
            t.Ilmoita({Muutos::Saldot, QString(), {}});
            t.Vahvista();
        });
        if (!kirjoitettu) aputilikartta::Vanhenna(istunto, Kirjanpitoistunto::Nakyma::Luvut);
    });
}

void PaivitaKaikkiSaldot(const QString& syy, const std::optional<QString>& hiljaa)
{
    if (Kirjanpitoistunto* istunto = AvoinIstunto()) {
        PaivitaKaikkiSaldot(*istunto, syy, hiljaa);
        return;
    }
    if (!SaldonpaivitysSallittu(syy, true)) return;
    Tiimalasi tiimalasi;
    Suojaa(166, QString(), QStringLiteral("PaivitaKaikkiSaldot"), [&] { PaivitaKaikkiSaldotTiedostossa(gTilikausiTietokanta, syy); });
}

bool PaivitaKaikkiSaldotTiedostossa(const QString& polku, const QString& syy, const AjonEdistys& edistys)
{
    if (!SaldonpaivitysSallittu(syy, true)) return true;
    if (Kirjanpitoistunto* i = AvoinIstunto(); i && i->OnSamaTietokanta(polku)) {
        PaivitaKaikkiSaldot(*i, syy);
        return true;
    }
    auto db = Tietokanta::Avaa(polku);
    try {
        paivitaKaikkiTarvittaessa(*db, muististaKay(syy), edistys, [&](const std::function<void()>& kirjoita) {
            Tapahtuma t(*db);
            kirjoita();
            t.Vahvista();
        });
    } catch (const Virhe& v) {
        if (v.numero == virhe::Keskeytetty) return false;  // read only so far: nothing written
        throw;
    }
    db->Sulje();
    return true;
}
