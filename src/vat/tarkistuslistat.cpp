#include "vat/tarkistuslistat.h"

#include "common/kaannos.h"
#include "common/kaksdes.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "journal/istunto.h"
#include "output/frmRuudulle.h"
#include "output/leikepoyta.h"
#include "output/rskirjoitin.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "platform/db/synkronoimaton.h"
#include "platform/db/valmislause.h"
#include "platform/db/viipalelukija.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/tiimalasi.h"
#include "platform/system/tiedostotoimet.h"
#include "platform/system/tyotiedostot.h"
#include "vat/alvkannat.h"

#include <QFileInfo>
#include <QWidget>
#include <algorithm>
#include <QHash>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// A journal row as the lists read it. The texts stay as the engine's UTF-8
// bytes: a list only copies them, and the voucher test compares them whole.
struct Rivi {
    bool numeroNull = true;
    qint64 numero = 0;
    std::string pvm, laji, selite, debet, kredit;
    bool merkitty = false;  // Tunniste not empty
    // Summa as stored: its kind, and its number or bytes.
    Lukija::Laji summaLaji = Lukija::Laji::Null;
    qint64 summaKokonais = 0;
    double summaLuku = 0;
    std::string summaTavut;
    qint64 sentit = 0;  // KaksDes(Summa) in cents
    int tiliD = 0, tiliK = 0;  // the accounts' entries in Tilit
};

QString teksti(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

void kopioi(std::string& kohde, std::string_view arvo) { kohde.assign(arvo.data(), arvo.size()); }

// Tositenumero as the lists write and compare it.
qint64 numero(const Lukija& l, int i) { return l.Tyyppi(i) == Lukija::Laji::Kokonaisluku ? l.Kokonaisluku(i) : l.Arvo(i).toLongLong(); }

// Summa (column `i`) into `r` as it is stored, and its cents.
void lueSumma(const Lukija& l, int i, Rivi& r)
{
    r.summaLaji = l.Tyyppi(i);
    switch (r.summaLaji) {
    case Lukija::Laji::Null: break;
    case Lukija::Laji::Kokonaisluku: r.summaKokonais = l.Kokonaisluku(i); break;
    case Lukija::Laji::Reaaliluku: r.summaLuku = l.Luku(i); break;
    case Lukija::Laji::Teksti:
    case Lukija::Laji::Tavut: kopioi(r.summaTavut, l.Utf8(i)); break;
    }
    r.sentit = r.summaLaji == Lukija::Laji::Null ? 0 : SentitKaksDes(l.Luku(i));
}

// The open databases of the lists on paper and the clipboard. A list's
// database lives as long as its printout (on screen, the grid window keeps
// its own work file: se_RsRuudulleTaustalla). Each is closed and its file
// removed when it is let go: a list of a large journal takes its size again
// on disk.
struct Listakanta {
    OmaValiaikainen tiedosto;  // the run's own work file, removed after its database closes
    std::unique_ptr<Tietokanta> db;
};

std::vector<Listakanta>& yhteydet()
{
    static std::vector<Listakanta> y;
    return y;
}

// Closes the database and removes its file.
void paasta(const Tietokanta* db)
{
    auto& y = yhteydet();
    const auto p = std::find_if(y.begin(), y.end(), [&](const Listakanta& k) { return k.db.get() == db; });
    if (p != y.end()) y.erase(p);
}

// The list's table `Tapahtumat` in a new database; with `alv` the gross
// list's VAT column.
void luoTaulu(Tietokanta& db, bool alv)
{
    std::vector<Kentta> kentat = {{QStringLiteral("Tositenumero"), Kenttatyyppi::Long},
                                  {QStringLiteral("Päivämäärä"), Kenttatyyppi::Teksti, 255},
                                  {QStringLiteral("Tositelaji"), Kenttatyyppi::Teksti, 255},
                                  {QStringLiteral("Selite"), Kenttatyyppi::Teksti, 255},
                                  {QStringLiteral("Debet"), Kenttatyyppi::Teksti, 255},
                                  {QStringLiteral("Kredit"), Kenttatyyppi::Teksti, 255},
                                  {QStringLiteral("Summa"), Kenttatyyppi::Double}};
    if (alv) kentat.push_back({QStringLiteral("ALV"), Kenttatyyppi::Double});
    db.LuoTaulu(QStringLiteral("Tapahtumat"), kentat);
}

// A new list in a work file of the run's own, of the kind `laji`
// ("~alvntar.tmp", "~alvbtar.tmp").
Tietokanta& uusiTietokanta(const QString& laji, bool alv)
{
    // A list of the kind left from before goes now.
    auto& y = yhteydet();
    y.erase(std::remove_if(y.begin(), y.end(),
                           [&](const Listakanta& k) {
                               return TyotiedostonLaji(QFileInfo(k.tiedosto.Polku()).fileName()) == laji;
                           }),
            y.end());
    OmaValiaikainen tiedosto = UusiTyotiedosto(YritysKansioPolku(), laji);
    auto db = Tietokanta::Luo(tiedosto.Polku());
    luoTaulu(*db, alv);
    y.push_back({std::move(tiedosto), std::move(db)});
    return *y.back().db;
}

// Binds a row's fields to the list's INSERT; a Null text is listed empty.
void sido(ValmisLause& lisays, const Rivi& r)
{
    if (r.numeroNull)
        lisays.SidoNull(1);
    else
        lisays.SidoKokonaisluku(1, r.numero);
    lisays.SidoUtf8(2, r.pvm);
    lisays.SidoUtf8(3, r.laji);
    lisays.SidoUtf8(4, r.selite);
    lisays.SidoUtf8(5, r.debet);
    lisays.SidoUtf8(6, r.kredit);
    switch (r.summaLaji) {
    case Lukija::Laji::Null: lisays.SidoNull(7); break;
    case Lukija::Laji::Kokonaisluku: lisays.SidoKokonaisluku(7, r.summaKokonais); break;
    case Lukija::Laji::Reaaliluku: lisays.SidoLuku(7, r.summaLuku); break;
    case Lukija::Laji::Teksti: lisays.SidoUtf8(7, r.summaTavut); break;
    case Lukija::Laji::Tavut:
        lisays.Sido(7, QByteArray(r.summaTavut.data(), qsizetype(r.summaTavut.size())));
        break;
    }
}

// The codes of the chart and the first percentage of each rate code.
struct Koodit {
    QHash<QString, QString> tunnus;  // account → ALVtunnus
    QHash<QString, double> prosentti;
    std::vector<std::pair<QString, double>> kannat;  // stored order
    explicit Koodit(Tietokanta& db)
    {
        for (const QVariantList& r : db.Rivit(QStringLiteral("SELECT Tilinumero, ALVtunnus FROM Tilikartta")))
            if (!tunnus.contains(r[0].toString())) tunnus.insert(r[0].toString(), teksti(r[1]));
        for (const AlvKanta& k : alvkannat::Lue(db)) {
            const QString koodi = teksti(k.koodi);
            const double p = k.prosentti.isNull() ? 0.0 : k.prosentti.toDouble();
            kannat.emplace_back(koodi, p);
            if (!prosentti.contains(koodi)) prosentti.insert(koodi, p);
        }
    }
    // The code `t` split into a prefix of `etuliitteet` and a rate code
    // found in the table; false when it is none of them.
    bool JaaTunnus(const QString& t, const QStringList& etuliitteet, QString& etu, QString& koodi, double& p) const
    {
        for (const QString& e : etuliitteet) {
            if (!t.startsWith(e)) continue;
            const QString k = t.mid(e.size());
            const auto i = prosentti.constFind(k);
            if (i == prosentti.cend()) continue;
            etu = e;
            koodi = k;
            p = *i;
            return true;
        }
        return false;
    }
};

// The accounts of the journal as the checks see them, worked out once per
// distinct account text: a row keeps the number of each account's entry,
// and the VAT codes are numbered so that the checks compare numbers.
class Tilit {
public:
    enum class Tarkistus : unsigned char {
        Ei,
        Alv,       // a VAT code (MA/OA + rate): wants a net row of `haettava`
        AlvNolla,  // a VAT code at 0 %: implies no net amount, passes
        Netto      // a net code (AMN/AON + rate): wants a VAT row of `haettava`
    };
    struct Tieto {
        int koodi = 0;      // the number of the account's code ("" when none)
        bool luku = false;  // the account is a number above zero
        Tarkistus tarkistus = Tarkistus::Ei;
        double p = 0;
        int haettava = -1;
        bool brutto = false;  // a gross code (AMB/AOB + rate) at `bp` %
        double bp = 0;
    };

    explicit Tilit(const Koodit& kd) : kd_(kd) {}

    int Numero(std::string_view tili)
    {
        // A journal uses few accounts: most rows find theirs among the
        // last texts seen, by a cheap hash of the bytes.
        Muistettu& m = muisti_[pikahash(tili) % kMuisti];
        if (m.n >= 0 && m.tili == tili) return m.n;
        const auto i = paikat_.find(tili);
        int n = 0;
        if (i != paikat_.end()) {
            n = i->second;
        } else {
            n = int(tiedot_.size());
            tiedot_.push_back(uusi(QString::fromUtf8(tili.data(), qsizetype(tili.size()))));
            paikat_.emplace(std::string(tili), n);
        }
        m.tili.assign(tili.data(), tili.size());
        m.n = n;
        return n;
    }
    const Tieto& operator[](int i) const { return tiedot_[size_t(i)]; }
    // For the code numbered `koodi`: the rates of the table (by their
    // place in stored order) whose net code (true) or VAT code (false) it is.
    const std::vector<std::pair<int, bool>>& Kannat(int koodi) const { return kannoittain_[size_t(koodi)]; }

private:
    struct TekstiHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    int koodi(const QString& t)
    {
        const std::string avain = t.toStdString();
        const auto i = koodit_.find(avain);
        if (i != koodit_.end()) return i->second;
        const int n = int(kannoittain_.size());
        koodit_.emplace(avain, n);
        std::vector<std::pair<int, bool>> kannat;
        for (int j = 0; j < int(kd_.kannat.size()); ++j) {
            const QString& k = kd_.kannat[size_t(j)].first;
            if (t == QStringLiteral("AMN") + k || t == QStringLiteral("AON") + k)
                kannat.emplace_back(j, true);
            else if (t == QStringLiteral("MA") + k || t == QStringLiteral("OA") + k)
                kannat.emplace_back(j, false);
        }
        kannoittain_.push_back(std::move(kannat));
        return n;
    }

    Tieto uusi(const QString& tili)
    {
        static const QStringList alvEtu = {QStringLiteral("MA"), QStringLiteral("OA")};
        static const QStringList nettoEtu = {QStringLiteral("AMN"), QStringLiteral("AON")};
        static const QStringList bruttoEtu = {QStringLiteral("AMB"), QStringLiteral("AOB")};
        Tieto t;
        const QString tunnus = kd_.tunnus.value(tili);
        t.koodi = koodi(tunnus);
        t.luku = Val(tili) > 0;
        QString etu, k;
        double p = 0;
        if (kd_.JaaTunnus(tunnus, alvEtu, etu, k, p)) {
            t.tarkistus = p == 0 ? Tarkistus::AlvNolla : Tarkistus::Alv;
            t.p = p;
            t.haettava = koodi(QStringLiteral("A") + etu.left(1) + QStringLiteral("N") + k);
        } else if (kd_.JaaTunnus(tunnus, nettoEtu, etu, k, p)) {
            t.tarkistus = Tarkistus::Netto;
            t.p = p;
            t.haettava = koodi(etu.mid(1, 1) + QStringLiteral("A") + k);
        }
        t.brutto = kd_.JaaTunnus(tunnus, bruttoEtu, etu, k, t.bp);
        return t;
    }

    static size_t pikahash(std::string_view s)
    {
        size_t h = 2166136261u;
        for (const char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        return h;
    }
    struct Muistettu {
        std::string tili;
        int n = -1;
    };
    static constexpr size_t kMuisti = 4096;

    const Koodit& kd_;
    std::vector<Muistettu> muisti_ = std::vector<Muistettu>(kMuisti);
    std::unordered_map<std::string, int, TekstiHash, std::equal_to<>> paikat_;
    std::vector<Tieto> tiedot_;
    std::unordered_map<std::string, int> koodit_;
    std::vector<std::vector<std::pair<int, bool>>> kannoittain_;
};

// The row checks of one voucher; true when every row passes.
bool rivitTasmaavat(const Rivi* tosite, size_t n, const Tilit& tilit)
{
    const auto loytyy = [&](bool debet, int koodi, qint64 ala, qint64 yla) {
        for (size_t i = 0; i < n; ++i) {
            const Rivi& r = tosite[i];
            if (r.sentit < ala || r.sentit > yla) continue;
            if (tilit[debet ? r.tiliD : r.tiliK].koodi == koodi) return true;
        }
        return false;
    };
    for (size_t i = 0; i < n; ++i) {
        const Rivi& r = tosite[i];
        for (const bool debet : {true, false}) {
            const Tilit::Tieto& t = tilit[debet ? r.tiliD : r.tiliK];
            const double summa = double(r.sentit) / 100.0;
            if (t.tarkistus == Tilit::Tarkistus::Alv) {
                const double netto = 100.0 * summa / t.p;
                if (!loytyy(debet, t.haettava, SentitKaksDes(netto - 2.0 / t.p), SentitKaksDes(netto + 2.0 / t.p))) return false;
            } else if (t.tarkistus == Tilit::Tarkistus::Netto) {
                const double vero = t.p * summa / 100.0;
                if (!loytyy(debet, t.haettava, SentitKaksDes(vero - 0.02), SentitKaksDes(vero + 0.02))) return false;
            }
        }
    }
    return true;
}

// The totals test: true when every rate's VAT and net totals agree within 0,02.
bool summatTasmaavat(const Rivi* tosite, size_t n, const Tilit& tilit, const Koodit& kd, std::vector<qint64>& netot,
                     std::vector<qint64>& verot)
{
    netot.assign(kd.kannat.size(), 0);
    verot.assign(kd.kannat.size(), 0);
    for (size_t i = 0; i < n; ++i) {
        const Rivi& r = tosite[i];
        for (const bool debet : {true, false}) {
            const Tilit::Tieto& t = tilit[debet ? r.tiliD : r.tiliK];
            if (!t.luku) continue;
            const qint64 s = debet ? r.sentit : -r.sentit;
            for (const auto& [j, netto] : tilit.Kannat(t.koodi)) (netto ? netot : verot)[size_t(j)] += s;
        }
    }
    for (size_t j = 0; j < kd.kannat.size(); ++j)
        if (std::fabs(double(verot[j]) * 100.0 - double(netot[j]) * kd.kannat[j].second) > 200.0 + 1e-6) return false;
    return true;
}

const QString kSarakkeet = QStringLiteral("Tositenumero, Paivamaara, Tositelaji, Selite1, Debet, Kredit, Summa, Tunniste");

// The list's entry of an open database, or null.
Listakanta* listakanta(const Tietokanta* db)
{
    for (Listakanta& k : yhteydet())
        if (k.db.get() == db) return &k;
    return nullptr;
}

// Lets the list go; a failure to remove its file is logged, not thrown, as
// the printout itself is done.
void paastaKirjaten(const Tietokanta* db, long vaihe, const QString& rutiini)
{
    try {
        paasta(db);
    } catch (const Virhe& v) {
        se_KirjaaPulma(v, vaihe, QString(), rutiini, QString());
    }
}

void tulosta(const QString& polku, const QString& kohde, const QString& otsikko1, const QString& otsikko3,
             const QString& pvkNimi, long vaihe, const QString& rutiini)
{
    Tietokanta* db = yhteydet().back().db.get();
    Q_ASSERT(db->Polku() == polku);
    // Whatever happens below, the list goes.
    struct Paasto {
        Tietokanta* db;
        long vaihe;
        const QString& rutiini;
        ~Paasto()
        {
            if (listakanta(db)) paastaKirjaten(db, vaihe, rutiini);
        }
    } paasto{db, vaihe, rutiini};
    // The list is read from its database as it is output, never copied
    // whole: a list of a large journal holds hundreds of thousands of rows.
    const auto lista = [db] { return std::make_unique<Tietue>(*db, QStringLiteral("Tapahtumat"), TietueTyyppi::Dynaset); };
    if (kohde == QStringLiteral("leikeTab")) {
        se_RsLeikepoydalle(*lista());
    } else if (kohde == QStringLiteral("paperi")) {
        QString leveydet, koodit;
        se_RsPaperilleYksinkertainen(*lista(), KielellePap(otsikko1), pvkNimi, otsikko3.isEmpty() ? QString() : KielellePap(otsikko3),
                                     QString(), leveydet, koodit, QString(), 10, QStringLiteral("Times New Roman"));
    }
}

bool pvkTyhja(Kirjanpitoistunto& istunto)
{
    return istunto.db().Arvo(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(Lainaa(istunto.PvkTaulu()))).isNull();
}


// The lists' routines: read the journal `pvk` of the period `db` and write
// the list into `lista`, telling `kirjoitettu` of the rows as they go in;
// the number of rows written. Throw Virhe.
using Listanrutiini = qint64 (*)(Tietokanta& db, const QString& pvk, Tietokanta& lista,
                                 const Taulukkoajo::Kirjoitettu& kirjoitettu);

// The index on the voucher number of the journal `pvk` (that column
// alone, over every row); "" when it has none.
QString numeronIndeksi(Tietokanta& db, const QString& pvk)
{
    return db
        .Arvo(QStringLiteral("SELECT i.name FROM pragma_index_list(?1) i WHERE i.partial = 0 "
                             "AND (SELECT count(*) FROM pragma_index_info(i.name)) = 1 "
                             "AND (SELECT name FROM pragma_index_info(i.name)) = 'Tositenumero' COLLATE NOCASE "
                             "ORDER BY i.name LIMIT 1"),
              {pvk})
        .toString();
}

// Writes the net list's rows, many to one statement.
class Listakirjoittaja {
public:
    static constexpr int kKerralla = 32;  // rows of one statement
    Listakirjoittaja(Tietokanta& lista, const Taulukkoajo::Kirjoitettu& kirjoitettu)
        : yksi_(lista, lause(1)), monta_(lista, lause(kKerralla)), kirjoitettu_(kirjoitettu)
    {
    }
    ValmisLause& Yksi() { return yksi_; }
    ValmisLause& Monta() { return monta_; }
    // `n` rows more have gone in.
    void Kirjoitettu(qint64 n)
    {
        riveja_ += n;
        if (kirjoitettu_) kirjoitettu_(riveja_);
    }
    qint64 Riveja() const { return riveja_; }

private:
    static QString lause(int riveja)
    {
        QStringList rivit;
        for (int i = 0; i < riveja; ++i) rivit << QStringLiteral("(?,?,?,?,?,?,?)");
        return QStringLiteral("INSERT INTO Tapahtumat VALUES ") + rivit.join(QLatin1Char(','));
    }
    ValmisLause yksi_, monta_;
    const Taulukkoajo::Kirjoitettu& kirjoitettu_;
    qint64 riveja_ = 0;
};

// Rows of the net list waiting to be written, packed as the list stores
// them: the numbers and texts of each row one after another.
class Rivijono {
public:
    void Lisaa(const Rivi& r)
    {
        tavu(r.numeroNull ? 1 : 0);
        luku(r.numero);
        for (const std::string* t : {&r.pvm, &r.laji, &r.selite, &r.debet, &r.kredit}) teksti(*t);
        tavu(static_cast<unsigned char>(r.summaLaji));
        switch (r.summaLaji) {
        case Lukija::Laji::Null: break;
        case Lukija::Laji::Kokonaisluku: luku(r.summaKokonais); break;
        case Lukija::Laji::Reaaliluku: luku(r.summaLuku); break;
        case Lukija::Laji::Teksti:
        case Lukija::Laji::Tavut: teksti(r.summaTavut); break;
        }
        ++riveja_;
    }
    qint64 Riveja() const { return riveja_; }
    // Writes the rows in their order, whole statements of them; with
    // `loputkin` also the rest, else the rest stays waiting.
    void Kirjoita(Listakirjoittaja& k, bool loputkin)
    {
        const char* p = tavut_.data();
        qint64 i = 0;
        for (; riveja_ - i >= Listakirjoittaja::kKerralla; i += Listakirjoittaja::kKerralla) {
            for (int j = 0; j < Listakirjoittaja::kKerralla; ++j) sido(k.Monta(), j * 7, p);
            k.Monta().Aja();
            k.Kirjoitettu(Listakirjoittaja::kKerralla);
        }
        for (; loputkin && i < riveja_; ++i) {
            sido(k.Yksi(), 0, p);
            k.Yksi().Aja();
            k.Kirjoitettu(1);
        }
        tavut_.erase(0, size_t(p - tavut_.data()));
        riveja_ -= i;
    }

private:
    // Binds the row at `p` to the parameters after `ennen`, and moves past it.
    static void sido(ValmisLause& lisays, int ennen, const char*& p)
    {
        const bool numeroNull = lue<unsigned char>(p) != 0;
        const qint64 numero = lue<qint64>(p);
        if (numeroNull)
            lisays.SidoNull(ennen + 1);
        else
            lisays.SidoKokonaisluku(ennen + 1, numero);
        for (int j = 2; j <= 6; ++j) lisays.SidoUtf8(ennen + j, lueTeksti(p));
        const int summa = ennen + 7;
        switch (static_cast<Lukija::Laji>(lue<unsigned char>(p))) {
        case Lukija::Laji::Null: lisays.SidoNull(summa); break;
        case Lukija::Laji::Kokonaisluku: lisays.SidoKokonaisluku(summa, lue<qint64>(p)); break;
        case Lukija::Laji::Reaaliluku: lisays.SidoLuku(summa, lue<double>(p)); break;
        case Lukija::Laji::Teksti: lisays.SidoUtf8(summa, lueTeksti(p)); break;
        case Lukija::Laji::Tavut: {
            const std::string_view t = lueTeksti(p);
            lisays.Sido(summa, QByteArray(t.data(), qsizetype(t.size())));
            break;
        }
        }
    }
    void tavu(unsigned char t) { tavut_.push_back(char(t)); }
    template <class T>
    void luku(T x)
    {
        tavut_.append(reinterpret_cast<const char*>(&x), sizeof x);
    }
    void teksti(const std::string& t)
    {
        luku(quint32(t.size()));
        tavut_.append(t);
    }
    template <class T>
    static T lue(const char*& p)
    {
        T x;
        std::memcpy(&x, p, sizeof x);
        p += sizeof x;
        return x;
    }
    static std::string_view lueTeksti(const char*& p)
    {
        const quint32 n = lue<quint32>(p);
        const std::string_view t(p, n);
        p += n;
        return t;
    }

    std::string tavut_;
    qint64 riveja_ = 0;
};

// The net list's order is type (Null as ""), voucher number and stored
// order. The journal is walked once down its index on the number (the
// engine sorts a journal without one), every type at once: each type's
// rows come in the list's order, so each type keeps the voucher it is
// reading. The vouchers of the list's first type are written as they are
// checked, so the first page comes at once; those of the later types wait
// in their queues, and follow in the order of their types. The first type
// is "" when any row has it, so it is usually known without a look at
// every row.
qint64 kirjoitaNetto(Tietokanta& db, const QString& pvk, Tietokanta& lista, const Taulukkoajo::Kirjoitettu& kirjoitettu)
{
    const Koodit kd(db);
    Tilit tilit(kd);
    const QString taulu = Lainaa(pvk);
    const QString lajiSql = QStringLiteral("IFNULL(Tositelaji, '')");
    const QVariant ekaLaji = db.Arvo(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = '' LIMIT 1").arg(taulu, lajiSql)).isNull()
                                 ? db.Arvo(QStringLiteral("SELECT min(%2) FROM %1").arg(taulu, lajiSql))
                                 : QVariant(QString());
    const QString indeksi = numeronIndeksi(db, pvk);
    Listakirjoittaja kirjoittaja(lista, kirjoitettu);
    // One type's rows: the voucher being read (its places are reused, so a
    // row costs no allocation once the longest voucher has been seen) and
    // the rows waiting to be written.
    struct Laji {
        std::string nimi;
        bool ensimmainen = false;
        std::vector<Rivi> tosite;
        size_t n = 0;
        Rivijono jono;
    };
    std::vector<std::unique_ptr<Laji>> lajit;
    std::unordered_map<std::string, Laji*> lajeittain;
    Laji* edellinen = nullptr;
    const std::string ekaNimi = ekaLaji.isNull() ? std::string() : ekaLaji.toString().toStdString();
    std::vector<qint64> netot, verot;
    const auto kasittele = [&](Laji& l) {
        const Rivi* tosite = l.tosite.data();
        if (l.n == 0 || tosite[0].merkitty) return;
        if (rivitTasmaavat(tosite, l.n, tilit) || summatTasmaavat(tosite, l.n, tilit, kd, netot, verot)) return;
        for (size_t i = 0; i < l.n; ++i) l.jono.Lisaa(tosite[i]);
        if (l.ensimmainen) l.jono.Kirjoita(kirjoittaja, false);
    };
    // The first type's rows short of a whole statement go in after so many
    // rows read, so a list of few vouchers shows them while the walk goes on.
    constexpr qint64 kLuetutValein = 65536;
    qint64 luettu = 0;
    Laji* ensimmainen = nullptr;
    const auto lue = [&](Lukija& l) {
        while (l.Seuraava()) {
            const std::string_view nimi = l.Utf8(2);
            if (!edellinen || edellinen->nimi != nimi) {
                const auto i = lajeittain.find(std::string(nimi));
                if (i != lajeittain.end()) {
                    edellinen = i->second;
                } else {
                    lajit.push_back(std::make_unique<Laji>());
                    edellinen = lajit.back().get();
                    edellinen->nimi = std::string(nimi);
                    edellinen->ensimmainen = !ekaLaji.isNull() && edellinen->nimi == ekaNimi;
                    if (edellinen->ensimmainen) ensimmainen = edellinen;
                    lajeittain.emplace(edellinen->nimi, edellinen);
                }
            }
            Laji& laji = *edellinen;
            if (laji.tosite.size() == laji.n) laji.tosite.emplace_back();
            Rivi& r = laji.tosite[laji.n];
            r.numeroNull = l.OnNull(0);
            r.numero = r.numeroNull ? 0 : numero(l, 0);
            kopioi(r.pvm, l.Utf8(1));
            kopioi(r.laji, nimi);
            kopioi(r.selite, l.Utf8(3));
            kopioi(r.debet, l.Utf8(4));
            kopioi(r.kredit, l.Utf8(5));
            lueSumma(l, 6, r);
            r.merkitty = !l.Utf8(7).empty();
            r.tiliD = tilit.Numero(r.debet);
            r.tiliK = tilit.Numero(r.kredit);
            const Rivi& eka = laji.tosite.front();
            if (laji.n > 0 && (eka.numeroNull != r.numeroNull || (!r.numeroNull && eka.numero != r.numero))) {
                kasittele(laji);
                std::swap(laji.tosite.front(), laji.tosite[laji.n]);
                laji.n = 0;
            }
            ++laji.n;
            if (++luettu % kLuetutValein == 0 && ensimmainen && ensimmainen->jono.Riveja() > 0)
                ensimmainen->jono.Kirjoita(kirjoittaja, true);
        }
    };
    if (!indeksi.isEmpty()) {
        // In slices along the voucher number's index (the rowid after the
        // number), so the walk holds up no save; the rows present at its start.
        Viipalelukija l(db,
                        {kSarakkeet, taulu + QStringLiteral(" INDEXED BY ") + Lainaa(indeksi),
                         {QStringLiteral("Tositenumero"), Lainaa(kRivijarjestys)}, Lainaa(kRivijarjestys)},
                        false);
        lue(l);
    } else {
        // A journal without the index (none of the program's own) is
        // sorted once, read whole.
        Lukija l(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY Tositenumero, %3")
                         .arg(kSarakkeet, taulu, Lainaa(kRivijarjestys)));
        lue(l);
    }
    for (const auto& laji : lajit) kasittele(*laji);
    std::sort(lajit.begin(), lajit.end(), [](const auto& a, const auto& b) { return a->nimi < b->nimi; });
    for (const auto& laji : lajit) laji->jono.Kirjoita(kirjoittaja, true);
    return kirjoittaja.Riveja();
}

qint64 kirjoitaBrutto(Tietokanta& db, const QString& pvk, Tietokanta& lista, const Taulukkoajo::Kirjoitettu& kirjoitettu)
{
    const Koodit kd(db);
    Tilit tilit(kd);
    ValmisLause lisays(lista, QStringLiteral("INSERT INTO Tapahtumat VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    // In slices along the order column, so the walk holds up no save; the
    // rows present at its start.
    Viipalelukija l(db, {kSarakkeet, Lainaa(pvk), {Lainaa(kRivijarjestys)}, Lainaa(kRivijarjestys)}, false);
    qint64 kirjoitettu_n = 0;
    Rivi r;
    while (l.Seuraava()) {
        // Only a row with a gross account is read whole.
        kopioi(r.debet, l.Utf8(4));
        kopioi(r.kredit, l.Utf8(5));
        const int dn = tilit.Numero(r.debet), kn = tilit.Numero(r.kredit);
        const Tilit::Tieto& d = tilit[dn];
        const Tilit::Tieto& k = tilit[kn];
        if (!d.brutto && !k.brutto) continue;
        if (!l.Utf8(7).empty()) continue;
        r.numeroNull = l.OnNull(0);
        r.numero = r.numeroNull ? 0 : numero(l, 0);
        kopioi(r.pvm, l.Utf8(1));
        kopioi(r.laji, l.Utf8(2));
        kopioi(r.selite, l.Utf8(3));
        lueSumma(l, 6, r);
        double alv = 0;
        for (const Tilit::Tieto* tili : {&d, &k})
            if (tili->brutto) alv = KaksDes(double(r.sentit) / 100.0 * (tili->bp / 100.0) / (1.0 + tili->bp / 100.0));
        if (alv == 0) continue;
        sido(lisays, r);
        lisays.SidoLuku(8, alv);
        lisays.Aja();
        if (kirjoitettu) kirjoitettu(++kirjoitettu_n);
        else ++kirjoitettu_n;
    }
    return kirjoitettu_n;
}

// The list built whole into a new database of the kind `laji`; its path,
// "" when the journal has no rows.
QString rakenna(Kirjanpitoistunto& istunto, const QString& laji, bool alv, Listanrutiini kirjoita)
{
    if (!istunto.PvkAuki()) throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Päiväkirja ei ole auki"));
    if (pvkTyhja(istunto)) return QString();
    Tietokanta& lista = uusiTietokanta(laji, alv);
    const QString polku = lista.Polku();
    Tapahtuma t(lista);
    kirjoita(istunto.db(), istunto.PvkTaulu(), lista, {});
    t.Vahvista();
    return polku;
}

// The list on screen: built by a worker into a work file of the run's own
// while the grid window shows its first rows and fills; the window keeps
// the file. Nothing when the journal has no rows.
void ruudulle(Kirjanpitoistunto& istunto, const QString& laji, bool alv, Listanrutiini kirjoita, long vaihe,
              const QString& rutiini)
{
    if (!istunto.PvkAuki()) throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Päiväkirja ei ole auki"));
    if (pvkTyhja(istunto)) return;
    OmaValiaikainen tiedosto = UusiTyotiedosto(YritysKansioPolku(), laji);
    std::unique_ptr<Tietokanta> db = LuoSynkronoimatonKanta(tiedosto.Polku());
    luoTaulu(*db, alv);
    se_RsRuudulleTaustalla(
        istunto.Polku(), std::move(tiedosto), std::move(db), QStringLiteral("Tapahtumat"),
        [kirjoita, pvk = istunto.PvkTaulu()](Tietokanta& lahde, Tietokanta& lista, const Taulukkoajo::Kirjoitettu& k) {
            return kirjoita(lahde, pvk, lista, k);
        },
        {vaihe, QString(), rutiini});
}

}  // namespace

QString tarkistuslistat::Netto(Kirjanpitoistunto& istunto)
{
    return rakenna(istunto, QStringLiteral("~alvntar.tmp"), false, kirjoitaNetto);
}

QString tarkistuslistat::Brutto(Kirjanpitoistunto& istunto)
{
    return rakenna(istunto, QStringLiteral("~alvbtar.tmp"), true, kirjoitaBrutto);
}

void ALVnettokirjaustenTarkistustuloste(Kirjanpitoistunto& istunto, const QString& kohde)
{
    Suojaa(9639, QString(), QStringLiteral("ALVnettokirjaustenTarkistustuloste"), [&] {
        Tiimalasi lasi;
        Unload(QStringLiteral("frmRuudulle"));
        if (kohde == QStringLiteral("ruutu")) {
            ruudulle(istunto, QStringLiteral("~alvntar.tmp"), false, kirjoitaNetto, 9639,
                     QStringLiteral("ALVnettokirjaustenTarkistustuloste"));
            return;
        }
        const QString polku = tarkistuslistat::Netto(istunto);
        if (polku.isEmpty()) return;
        tulosta(polku, kohde, QStringLiteral("Nettokirjausten tarkistuslista"),
                QStringLiteral("Seuraavissa tositteissa eivät nettokirjattu alv ja veron peruste täsmää:"),
                PvkNayttonimi(istunto.PvkTaulu()), 9639, QStringLiteral("ALVnettokirjaustenTarkistustuloste"));
    });
}

void ALVbruttokirjaustenTarkistustuloste(Kirjanpitoistunto& istunto, const QString& kohde)
{
    Suojaa(9638, QString(), QStringLiteral("ALVbruttokirjaustenTarkistustuloste"), [&] {
        Tiimalasi lasi;
        Unload(QStringLiteral("frmRuudulle"));
        if (kohde == QStringLiteral("ruutu")) {
            ruudulle(istunto, QStringLiteral("~alvbtar.tmp"), true, kirjoitaBrutto, 9638,
                     QStringLiteral("ALVbruttokirjaustenTarkistustuloste"));
            return;
        }
        const QString polku = tarkistuslistat::Brutto(istunto);
        if (polku.isEmpty()) return;
        tulosta(polku, kohde, QStringLiteral("Bruttokirjausten tarkistuslista"), QString(), PvkNayttonimi(istunto.PvkTaulu()),
                9638, QStringLiteral("ALVbruttokirjaustenTarkistustuloste"));
    });
}
