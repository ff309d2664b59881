/*
 * Turns a recordset and a list of columns into a Qt table model, and converts field values to
 * shown text and keyed text back to field values. Painting goes from data() through Arvo to Hae,
 * which serves rows from a few cached blocks and reads a missing block by moving the recordset.
 * That recordset is shared with the grid, so code that moves it takes the position with OtaPaikka
 * first and hands it to PalautaPaikka afterwards. The number of stored rows is kept in maara_,
 * apart from the recordset, so whoever adds, deletes or reloads rows must tell the model through
 * its row methods.
 */
#include "platform/forms/datagridmalli.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QPalette>
#include <QTimer>
#include <cmath>

namespace {

// A number format split into what the grid uses of it.
struct LukuMuoto {
    bool ryhmittely = false;  // a blank or comma between the integer digits
    int pakollisetKokonaiset = 0;
    int pakollisetDesimaalit = 0;
    // Counted apart from the mandatory decimals: a number is rounded to both together, but
    // trailing zeros are dropped only as far as the mandatory ones.
    int valinnaisetDesimaalit = 0;
};

// Counts the placeholders and does not keep their order. "#,##0.0#" gives grouping, one mandatory
// integer digit, one mandatory decimal and one optional decimal.
LukuMuoto JasennaMuoto(const QString& muoto)
{
    LukuMuoto m;
    // Only the first section counts (positive;negative;zero).
    const QString osa = muoto.section(QLatin1Char(';'), 0, 0);
    const int piste = osa.indexOf(QLatin1Char('.'));
    const QString kokonais = piste < 0 ? osa : osa.left(piste);
    const QString desimaali = piste < 0 ? QString() : osa.mid(piste + 1);
    bool numeroita = false;
    for (QChar c : kokonais) {
        if (c == QLatin1Char('0')) {
            ++m.pakollisetKokonaiset;
            numeroita = true;
        } else if (c == QLatin1Char('#')) {
            numeroita = true;
        } else if ((c == QLatin1Char(' ') || c == QLatin1Char(',')) && numeroita) {
            // Both separators only switch grouping on; Ryhmittele puts a blank between the groups
            // whichever one the format used.
            m.ryhmittely = true;
        }
    }
    for (QChar c : desimaali) {
        if (c == QLatin1Char('0')) ++m.pakollisetDesimaalit;
        else if (c == QLatin1Char('#')) ++m.valinnaisetDesimaalit;
    }
    return m;
}

// Rounds half away from zero on the double itself, as stored amounts are rounded.
double Pyorista(double x, int desimaalit)
{
    const double p = std::pow(10.0, desimaalit);
    // The half is added away from zero on each side. With two decimals 0.125 gives trunc(12.5 +
    // 0.5) / 100 = 0.13 and -0.125 gives -0.13; adding 0.5 to the negative one would give -0.12.
    const double r = x >= 0 ? std::trunc(p * x + 0.5) / p : std::trunc(p * x - 0.5) / p;
    return r == 0 ? 0.0 : r;
}

QString Ryhmittele(const QString& numerot)
{
    QString t;
    const int n = numerot.size();
    for (int i = 0; i < n; ++i) {
        // A blank goes in wherever the digits still to come are a multiple of three: "1234567" has
        // six left at i = 1 and three at i = 4, giving "1 234 567". The caller passes digits only,
        // without sign or decimals.
        if (i > 0 && (n - i) % 3 == 0) t += QLatin1Char(' ');
        t += numerot.at(i);
    }
    return t;
}

// Works on the rounded absolute value and puts the sign back last. Under "#,##0.0#" the number
// -1234.5 becomes "1234.50", loses the optional zero, is grouped to "1 234" and ends as "-1
// 234,5".
QString MuotoileLuku(double x, const QString& muoto)
{
    const LukuMuoto m = JasennaMuoto(muoto);
    const int desimaalit = m.pakollisetDesimaalit + m.valinnaisetDesimaalit;
    const double r = Pyorista(x, desimaalit);
    QString t = QString::number(std::fabs(r), 'f', desimaalit);
    QString kokonais = t.section(QLatin1Char('.'), 0, 0);
    QString desimaali = t.section(QLatin1Char('.'), 1, 1);
    while (desimaali.size() > m.pakollisetDesimaalit && desimaali.endsWith(QLatin1Char('0'))) desimaali.chop(1);
    // Without a mandatory integer digit a zero integer part is not shown: 0.5 under "#.00" gives
    // ",50", and 0 under "#" gives an empty text.
    if (kokonais == QLatin1String("0") && m.pakollisetKokonaiset == 0) kokonais.clear();
    while (kokonais.size() < m.pakollisetKokonaiset) kokonais.prepend(QLatin1Char('0'));
    // Grouping follows the padding so that filled-in zeros are grouped too: 12 under "0 000" is
    // padded to "0012" and shown as "0 012".
    if (m.ryhmittely) kokonais = Ryhmittele(kokonais);
    QString tulos = kokonais;
    if (!desimaali.isEmpty()) tulos += QLatin1Char(',') + desimaali;
    // The sign comes from the rounded number, so -0.004 with two decimals shows "0,00" and not
    // "-0,00".
    if (r < 0) tulos.prepend(QLatin1Char('-'));
    return tulos;
}

QString DoubleTekstina(double x)
{
    // Fifteen significant digits hide the binary remainder of a double: 0.1 + 0.2 shows as "0,3".
    QString t = QString::number(x, 'g', 15);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

// A text as a number the way the grid reads it: blanks between thousands
// dropped, a comma or a point as the decimal separator.
bool LueLuku(const QString& teksti, double* arvo)
{
    QString t = teksti.trimmed();
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    // With both separators made points, "1 234,5" reads as 1234.5, while "1,234.5" becomes
    // "1.234.5" and is refused. The output argument is written only on success.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty()) return false;
    bool ok = false;
    const double x = t.toDouble(&ok);
    if (ok && arvo) *arvo = x;
    return ok;
}

}  // namespace

QString MuotoileGridArvo(const QVariant& arvo, const QString& muoto)
{
    if (arvo.isNull() || !arvo.isValid()) return QString();
    const auto tyyppi = arvo.typeId();
    const bool luku = tyyppi == QMetaType::Double || tyyppi == QMetaType::Float || tyyppi == QMetaType::Int ||
                      tyyppi == QMetaType::LongLong || tyyppi == QMetaType::UInt ||
                      tyyppi == QMetaType::ULongLong;
    if (!muoto.isEmpty()) {
        double x = 0;
        if (luku) return MuotoileLuku(arvo.toDouble(), muoto);
        // A text that reads as a number is formatted like one, so "1234,5" under "#,##0.00" shows
        // "1 234,50"; other text is shown unchanged.
        if (tyyppi == QMetaType::QString && LueLuku(arvo.toString(), &x)) return MuotoileLuku(x, muoto);
        return arvo.toString();
    }
    switch (tyyppi) {
    case QMetaType::Double:
    case QMetaType::Float: return DoubleTekstina(arvo.toDouble());
    case QMetaType::QDate: return arvo.toDate().toString(QStringLiteral("d.M.yyyy"));
    case QMetaType::QDateTime: return arvo.toDateTime().date().toString(QStringLiteral("d.M.yyyy"));
    // True is shown as -1, which GridTekstiArvoksi reads back as true, so an unchanged cell text
    // keeps its value.
    case QMetaType::Bool: return arvo.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    default: return arvo.toString();
    }
}

// Empty text becomes Null for each field type. Text that does not fit the field throws a Virhe
// instead of being cut or clamped, so the caller must be ready to catch it.
QVariant GridTekstiArvoksi(const QString& teksti, const Kentta& kentta)
{
    // Text and memo fields take the text as keyed, outer blanks included; for the other types the
    // blanks are trimmed before reading.
    if (kentta.tyyppi == Kenttatyyppi::Teksti || kentta.tyyppi == Kenttatyyppi::Muistio)
        return teksti.isEmpty() ? QVariant() : QVariant(teksti);
    const QString t = teksti.trimmed();
    if (t.isEmpty()) return QVariant();
    // The message quotes the text as keyed, not the trimmed copy. The lambda may share its name
    // with the namespace, because a name before :: is looked up among namespaces and types only.
    const auto virhe = [&] {
        return Virhe(virhe::TyyppimuunnosVirhe,
                     QStringLiteral("Arvo \"%1\" ei sovi kenttään %2.").arg(teksti, kentta.nimi));
    };
    double x = 0;
    switch (kentta.tyyppi) {
    case Kenttatyyppi::Double:
        if (!LueLuku(t, &x)) throw virhe();
        return x;
    case Kenttatyyppi::Long:
    case Kenttatyyppi::Integer:
    case Kenttatyyppi::Byte: {
        if (!LueLuku(t, &x) || x != std::floor(x)) throw virhe();
        const double raja = kentta.tyyppi == Kenttatyyppi::Long ? 2147483647.0
                            : kentta.tyyppi == Kenttatyyppi::Integer ? 32767.0 : 255.0;
        // The signed types reach one further below zero than above: -32768 to 32767 for Integer.
        // Byte runs from 0 to 255. The check comes before the cast, so an oversized number is
        // refused and never converted.
        const double ala = kentta.tyyppi == Kenttatyyppi::Byte ? 0.0 : -raja - 1;
        if (x > raja || x < ala) throw virhe();
        return static_cast<qlonglong>(x);
    }
    case Kenttatyyppi::Boolean: {
        const QString p = t.toLower();
        if (p == QLatin1String("-1") || p == QLatin1String("1") || p == QLatin1String("true") ||
            p == QLatin1String("tosi") || p == QLatin1String("kyllä"))
            return true;
        if (p == QLatin1String("0") || p == QLatin1String("false") || p == QLatin1String("epätosi") ||
            p == QLatin1String("ei"))
            return false;
        throw virhe();
    }
    case Kenttatyyppi::Paivays: {
        const QDate d = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
        if (!d.isValid()) throw virhe();
        return d;
    }
    default: return t;
    }
}

TietueenPaikka OtaPaikka(const Tietue& rs)
{
    TietueenPaikka p;
    // An empty recordset has no position to keep, so the default state is returned.
    if (rs.RecordCount() == 0) return p;
    if (rs.Eof()) p.tila = TietueenPaikka::Lopussa;
    else if (rs.Bof()) p.tila = TietueenPaikka::Alussa;
    else {
        p.paikka = rs.AbsolutePosition();
        // A negative position is recorded as no row, and PalautaPaikka then leaves the recordset
        // where it is.
        p.tila = p.paikka < 0 ? TietueenPaikka::EiRivia : TietueenPaikka::Rivilla;
    }
    return p;
}

void PalautaPaikka(Tietue& rs, const TietueenPaikka& p)
{
    switch (p.tila) {
    case TietueenPaikka::Rivilla: rs.SetAbsolutePosition(p.paikka); break;
    case TietueenPaikka::Lopussa:
        if (rs.RecordCount() > 0) {
            // The end is reached by stepping past the last row, which brings Eof back;
            // SetAbsolutePosition can only name a row. The start is restored the same way in the
            // other direction.
            rs.MoveLast();
            rs.MoveNext();
        }
        break;
    case TietueenPaikka::Alussa:
        if (rs.RecordCount() > 0) {
            rs.MoveFirst();
            rs.MovePrevious();
        }
        break;
    default: break;
    }
}

DataGridMalli::DataGridMalli(QObject* parent) : QAbstractTableModel(parent) {}

// The columns and the new row setting survive a change of recordset. The pointer to the pending
// values is dropped, since they belonged to a row of the old one; AsetaNykyinen must be called
// again to give the model a current row.
void DataGridMalli::AsetaTietue(Tietue* rs)
{
    beginResetModel();
    rs_ = rs;
    valimuisti_.clear();
    maara_ = rs_ ? static_cast<int>(rs_->RecordCount()) : 0;
    nykyinen_ = -1;
    odottavat_ = nullptr;
    endResetModel();
}

// A full reset, because the number of columns may change; a view loses its current cell on a
// reset. PaivitaSarake changes one column without that cost.
void DataGridMalli::AsetaSarakkeet(std::vector<GridSarakeKuvaus> sarakkeet)
{
    beginResetModel();
    sarakkeet_ = std::move(sarakkeet);
    endResetModel();
}

void DataGridMalli::PaivitaSarake(int i, const GridSarakeKuvaus& kuvaus)
{
    if (i < 0 || i >= static_cast<int>(sarakkeet_.size())) return;
    // The header is measured again only when its caption or alignment changed.
    const bool otsake = sarakkeet_[i].otsikko != kuvaus.otsikko || sarakkeet_[i].tasaus != kuvaus.tasaus;
    sarakkeet_[i] = kuvaus;
    if (otsake) emit headerDataChanged(Qt::Horizontal, i, i);
    if (rowCount() > 0) emit dataChanged(index(0, i), index(rowCount() - 1, i));
}

void DataGridMalli::AsetaLisaysrivi(bool kaytossa)
{
    if (kaytossa == lisaysrivi_) return;
    // Without a recordset rowCount() is 0 whatever this flag says, so announcing a row would
    // contradict it. The flag is only stored and takes effect when a recordset is set.
    if (!rs_) {
        lisaysrivi_ = kaytossa;
        return;
    }
    if (kaytossa) {
        beginInsertRows(QModelIndex(), maara_, maara_);
        lisaysrivi_ = true;
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), maara_, maara_);
        lisaysrivi_ = false;
        endRemoveRows();
    }
}

// Announces only the difference in count, as rows added or removed at the end, so the view is not
// reset. Going from 10 rows to 12 inserts 10 and 11; going to 7 removes 7 to 9. Which rows really
// changed is not known, so the whole view is repainted afterwards.
void DataGridMalli::LueUudelleen()
{
    valimuisti_.clear();
    const int uusi = rs_ ? static_cast<int>(rs_->RecordCount()) : 0;
    if (uusi > maara_) {
        beginInsertRows(QModelIndex(), maara_, uusi - 1);
        maara_ = uusi;
        endInsertRows();
    } else if (uusi < maara_) {
        beginRemoveRows(QModelIndex(), uusi, maara_ - 1);
        maara_ = uusi;
        endRemoveRows();
    }
    PaivitaNakyma();
}

// Takes in one stored row without asking the recordset for its count, so it must be called once
// for each row added. The row goes in at maara_, ahead of the new row, which moves down by one.
void DataGridMalli::RiviLisatty()
{
    valimuisti_.clear();
    beginInsertRows(QModelIndex(), maara_, maara_);
    ++maara_;
    endInsertRows();
}

// Unlike LueUudelleen this keeps the cached blocks that lie wholly before the old end and repaints
// nothing, as rows already shown have not changed. A count that has not grown is ignored.
void DataGridMalli::RivejaLisatty()
{
    const int uusi = rs_ ? static_cast<int>(rs_->RecordCount()) : 0;
    if (uusi <= maara_) return;
    // A block read up to the old end may have been cut short there.
    valimuisti_.remove_if([&](const Lohko& l) { return l.alku + kLohko > maara_; });
    beginInsertRows(QModelIndex(), maara_, uusi - 1);
    maara_ = uusi;
    endInsertRows();
}

void DataGridMalli::RiviPoistettu(int rivi)
{
    // Cleared before the range check: the rows after a deleted one move up, so the cached blocks
    // no longer match their row numbers.
    valimuisti_.clear();
    if (rivi < 0 || rivi >= maara_) return;
    beginRemoveRows(QModelIndex(), rivi, rivi);
    --maara_;
    endRemoveRows();
}

void DataGridMalli::RiviMuuttui(int rivi)
{
    valimuisti_.clear();
    if (rivi >= 0 && rivi < rowCount() && columnCount() > 0)
        emit dataChanged(index(rivi, 0), index(rivi, columnCount() - 1));
}

void DataGridMalli::TyhjennaValimuisti()
{
    valimuisti_.clear();
}

void DataGridMalli::PaivitaNakyma()
{
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    if (rowCount() > 0) emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

// The pointer returned points into the cache and is good only until the cache next changes, so
// callers copy what they need at once. Null means out of range, unreadable, or not readable just
// now.
const DataGridMalli::Rivi* DataGridMalli::Hae(int rivi) const
{
    if (!rs_ || rivi < 0 || rivi >= maara_) return nullptr;
    // Rows changed in the database since they were read are read again.
    const quint64 laskuri = rs_->tietokanta().Muutoslaskuri();
    if (laskuri != laskuri_) {
        valimuisti_.clear();
        laskuri_ = laskuri;
    }
    // Integer division finds the first row of the block: were kLohko 50, row 73 would belong to
    // the block starting at 50, at index 23.
    const int alku = rivi / kLohko * kLohko;
    for (auto it = valimuisti_.begin(); it != valimuisti_.end(); ++it) {
        if (it->alku == alku) {
            // The list is kept with the latest used block first, so that pop_back drops the one
            // unused longest. splice relinks the block without copying its rows.
            if (it != valimuisti_.begin()) valimuisti_.splice(valimuisti_.begin(), valimuisti_, it);
            const Lohko& l = valimuisti_.front();
            const int i = rivi - alku;
            return i < static_cast<int>(l.rivit.size()) ? &l.rivit[i] : nullptr;
        }
    }
    // The recordset must not move while a row is being edited or added in it
    // (a handler that shows a message in the middle of a write lets the view
    // paint); those rows are painted once the write is over.
    if (rs_->EditMode() != MuokkausTila::Ei) {
        LykattyPaivitys();
        return nullptr;
    }
    Lohko l;
    l.alku = alku;
    const int kentat = rs_->KenttienMaara();
    TietueenPaikka paikka;
    try {
        paikka = OtaPaikka(*rs_);
        rs_->SetAbsolutePosition(alku);
        // The last block may be shorter than kLohko, and so may one whose rows vanished; that is
        // why the index is checked against the size before a row is returned.
        for (int i = 0; i < kLohko && alku + i < maara_ && !rs_->Eof(); ++i) {
            Rivi r;
            r.kirjanmerkki = rs_->Bookmark();
            r.arvot.reserve(kentat);
            for (int k = 0; k < kentat; ++k) r.arvot.push_back(rs_->Arvo(k));
            l.rivit.push_back(std::move(r));
            rs_->MoveNext();
        }
    } catch (const Virhe&) {
        // Rows deleted or changed under the grid read as empty until the next refresh.
    }
    // Kept outside the first try so that the recordset is put back even when reading the block
    // failed halfway.
    try {
        PalautaPaikka(*rs_, paikka);
    } catch (const Virhe&) {
    }
    valimuisti_.push_front(std::move(l));
    if (static_cast<int>(valimuisti_.size()) > kLohkoja) valimuisti_.pop_back();
    const Lohko& f = valimuisti_.front();
    const int i = rivi - alku;
    return i < static_cast<int>(f.rivit.size()) ? &f.rivit[i] : nullptr;
}

// Asks for a repaint once the recordset is free. However many rows were missed while painting, a
// single timer runs at a time.
void DataGridMalli::LykattyPaivitys() const
{
    if (paivitysOdottaa_) return;
    paivitysOdottaa_ = true;
    auto* itse = const_cast<DataGridMalli*>(this);
    // Passing the model as context makes Qt drop the call if the model is destroyed first. The
    // flag is cleared before the check, or the repeated call would return at once and the repaint
    // would never come.
    QTimer::singleShot(50, itse, [itse] {
        itse->paivitysOdottaa_ = false;
        if (itse->rs_ && itse->rs_->EditMode() != MuokkausTila::Ei) {
            itse->LykattyPaivitys();
            return;
        }
        itse->PaivitaNakyma();
    });
}

QVariant DataGridMalli::Kirjanmerkki(int rivi) const
{
    if (!rs_ || rivi < 0 || rivi >= maara_) return QVariant();
    // A row already read has its bookmark with it; else the recordset's key
    // at that place is asked for alone, without reading the rows around it.
    if (rs_->tietokanta().Muutoslaskuri() == laskuri_) {
        // The cached blocks are used only while the database's change counter matches the one they
        // were read under.
        const int alku = rivi / kLohko * kLohko;
        for (const Lohko& l : valimuisti_)
            if (l.alku == alku && rivi - alku < static_cast<int>(l.rivit.size())) return l.rivit[rivi - alku].kirjanmerkki;
    }
    if (rs_->EditMode() == MuokkausTila::Ei) {
        try {
            const TietueenPaikka paikka = OtaPaikka(*rs_);
            rs_->SetAbsolutePosition(rivi);
            const QVariant k = rs_->Bookmark();
            PalautaPaikka(*rs_, paikka);
            return k;
        } catch (const Virhe&) {
        }
    }
    // Reached during an edit or after a failed lookup. During an edit Hae does not move the
    // recordset: it answers from the cache or puts off a repaint.
    const Rivi* r = Hae(rivi);
    return r ? r->kirjanmerkki : QVariant();
}

// Takes a field index of the recordset, not a grid column. An unbound column has -1 and reads as
// Null.
QVariant DataGridMalli::Arvo(int rivi, int kentta) const
{
    const Rivi* r = Hae(rivi);
    if (!r || kentta < 0 || kentta >= static_cast<int>(r->arvot.size())) return QVariant();
    return r->arvot[kentta];
}

int DataGridMalli::RiviKirjanmerkille(qint64 k) const
{
    if (!rs_) return -1;
    // The cached rows first: the current and the painted rows are there.
    for (const Lohko& l : valimuisti_)
        for (size_t i = 0; i < l.rivit.size(); ++i)
            if (l.rivit[i].kirjanmerkki.toLongLong() == k) return l.alku + static_cast<int>(i);
    // Looking further would move the recordset in the middle of an edit. So -1 here means the row
    // could not be looked up, not that it is gone.
    if (rs_->EditMode() != MuokkausTila::Ei) return -1;
    int rivi = -1;
    TietueenPaikka paikka;
    try {
        paikka = OtaPaikka(*rs_);
        rs_->SetBookmark(k);
        rivi = static_cast<int>(rs_->AbsolutePosition());
    } catch (const Virhe&) {
        rivi = -1;
    }
    try {
        PalautaPaikka(*rs_, paikka);
    } catch (const Virhe&) {
    }
    return rivi;
}

// Keeps the caller's map by pointer, so it must stay alive until another call replaces it, and
// later changes to it show at the next repaint. Both the row left and the row entered are
// repainted, cells and selector.
void DataGridMalli::AsetaNykyinen(int rivi, const QMap<int, QVariant>* odottavat, int tila)
{
    const int vanha = nykyinen_;
    nykyinen_ = rivi;
    odottavat_ = odottavat;
    nykyisenTila_ = tila;
    for (int r : {vanha, rivi}) {
        if (r < 0 || r >= rowCount()) continue;
        if (columnCount() > 0) emit dataChanged(index(r, 0), index(r, columnCount() - 1));
        emit headerDataChanged(Qt::Vertical, r, r);
    }
}

int DataGridMalli::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !rs_) return 0;
    return maara_ + (lisaysrivi_ ? 1 : 0);
}

int DataGridMalli::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid()) return 0;
    return static_cast<int>(sarakkeet_.size());
}

QVariant DataGridMalli::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return QVariant();
    const int rivi = index.row(), sarake = index.column();
    const GridSarakeKuvaus& s = sarakkeet_.at(sarake);
    switch (role) {
    case Qt::DisplayRole: {
        // Pending values are keyed by grid column, while the new row's starting values below are
        // keyed by field index.
        if (rivi == nykyinen_ && odottavat_ && odottavat_->contains(sarake)) {
            const QVariant v = odottavat_->value(sarake);
            // Keyed text is shown exactly as typed, without the number format; a pending value of
            // another type is formatted like a stored one.
            return v.typeId() == QMetaType::QString ? v.toString() : MuotoileGridArvo(v, s.muoto);
        }
        if (rivi >= maara_)
            return oletukset_ && s.kentta >= 0 ? MuotoileGridArvo(oletukset_->value(s.kentta), s.muoto) : QString();
        return MuotoileGridArvo(Arvo(rivi, s.kentta), s.muoto);
    }
    case Qt::TextAlignmentRole: return QVariant::fromValue(s.tasaus);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        if (rivi >= maara_) return QVariant();
        const QVariant kirjanmerkki = Kirjanmerkki(rivi);
        // Selection is tested before the row colour callback, so a selected row looks selected
        // whatever colour the callback would give.
        if (valitut_ && !kirjanmerkki.isNull() && valitut_->contains(kirjanmerkki.toLongLong())) {
            const QPalette p = QApplication::palette();
            return role == Qt::BackgroundRole ? QVariant(p.brush(QPalette::Highlight))
                                              : QVariant(p.brush(QPalette::HighlightedText));
        }
        if (role == Qt::BackgroundRole && vari_) {
            const QColor c = vari_(rivi, kirjanmerkki);
            if (c.isValid()) return c;
        }
        return QVariant();
    }
    default: return QVariant();
    }
}

QVariant DataGridMalli::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole) return QVariant();
    if (o == Qt::Horizontal) {
        if (section < 0 || section >= columnCount()) return QVariant();
        return sarakkeet_.at(section).otsikko;
    }
    // The record selector: the current row, a changed row and the new row.
    if (section == nykyinen_ && nykyisenTila_ == 2) return QStringLiteral("\u270E");
    // Both marks of the current row are tested before the asterisk, so the new row shows the arrow
    // or the pencil while it is current.
    if (section == nykyinen_ && nykyisenTila_ == 1) return QStringLiteral("\u25B6");
    if (lisaysrivi_ && section == maara_) return QStringLiteral("*");
    return QString();
}

Qt::ItemFlags DataGridMalli::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    // Without ItemIsEditable Qt's view opens no editor of its own; editing stays with the grid.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
