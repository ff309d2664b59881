/*
 * Keeps the rows of a statement frame as a four-column table model and moves them to and from
 * clipboard text. A view edits through setData and the routines through the row operations; both
 * tell the attached views what changed. They share one changed mark, which Korvaa clears. The
 * period's frame and the model frame are separate objects, each created at its first use.
 */
#include "chart/tilirunko.h"

#include "common/kaannos.h"
#include "output/kohteet.h"
#include "output/leikepoyta.h"
#include "platform/forms/vuorovaikutus.h"

Tilirunko::Tilirunko(bool malli, QObject* parent) : QAbstractTableModel(parent), malli_(malli) {}

QString Tilirunko::Kentta(const RunkoRivi& r, int sarake)
{
    switch (sarake) {
    case 0: return r.Teksti;
    case 1: return r.pieninTili;
    case 2: return r.suurinTili;
    case 3: return r.Kerroin;
    }
    return QString();
}

void Tilirunko::AsetaKentta(RunkoRivi& r, int sarake, const QString& arvo)
{
    switch (sarake) {
    case 0: r.Teksti = arvo; break;
    case 1: r.pieninTili = arvo; break;
    case 2: r.suurinTili = arvo; break;
    case 3: r.Kerroin = arvo; break;
    }
}

void Tilirunko::Korvaa(const QList<RunkoRivi>& rivit)
{
    beginResetModel();
    rivit_ = rivit;
    endResetModel();
    muutettu_ = false;
}

void Tilirunko::AsetaKentta(int rivi, int sarake, const QString& arvo)
{
    if (rivi < 0 || rivi >= Riveja()) return;
    // The RunkoRivi argument selects the static overload, which only stores the text; unlike
    // setData, this path leaves the mark alone.
    AsetaKentta(rivit_[rivi], sarake, arvo);
    emit dataChanged(index(rivi, sarake), index(rivi, sarake));
}

void Tilirunko::LisaaEteen(int rivi)
{
    // With 5 rows, 9 becomes 5 and appends, and -1 becomes 0; beginInsertRows must get a position
    // within 0 to the row count.
    rivi = qBound(0, rivi, Riveja());
    beginInsertRows(QModelIndex(), rivi, rivi);
    rivit_.insert(rivi, RunkoRivi{});
    endInsertRows();
    muutettu_ = true;
}

void Tilirunko::Poista(int rivi)
{
    if (rivi < 0 || rivi >= Riveja()) return;
    beginRemoveRows(QModelIndex(), rivi, rivi);
    rivit_.removeAt(rivi);
    endRemoveRows();
    muutettu_ = true;
}

void Tilirunko::Tyhjenna()
{
    beginResetModel();
    for (RunkoRivi& r : rivit_) r = RunkoRivi{};
    endResetModel();
    muutettu_ = true;
}

void Tilirunko::PoistaLopunTyhjat()
{
    // n ends as the number of rows to keep: if index 11 holds the last filled row of 400, n is 12
    // and rows 12 to 399 go. An empty row between filled ones stays.
    int n = Riveja();
    while (n > 0 && rivit_[n - 1].Tyhja()) --n;
    // With nothing to drop, the range would run from n to n - 1, which beginRemoveRows does not
    // accept, and the mark would be set for no change.
    if (n == Riveja()) return;
    beginRemoveRows(QModelIndex(), n, Riveja() - 1);
    rivit_.resize(n);
    endRemoveRows();
    muutettu_ = true;
}

void Tilirunko::Lisaa(const QList<RunkoRivi>& rivit)
{
    if (rivit.isEmpty()) return;
    // The last index is inclusive: 3 rows added to 12 are announced as 12 to 14. An empty list has
    // no such range, hence the return above.
    beginInsertRows(QModelIndex(), Riveja(), Riveja() + static_cast<int>(rivit.size()) - 1);
    rivit_ += rivit;
    endInsertRows();
    muutettu_ = true;
}

void Tilirunko::TaytaRiveihin(int n)
{
    if (Riveja() >= n) return;
    beginInsertRows(QModelIndex(), Riveja(), n - 1);
    rivit_.resize(n);
    endInsertRows();
    muutettu_ = true;
}

void Tilirunko::AsetaNimi(const QString& nimi)
{
    nimi_ = nimi;
    // The global name belongs to the period's frame, so naming the model frame must not overwrite
    // it.
    if (!malli_) gRungonNimi = nimi;
    emit nimiMuuttui(nimi);
}

int Tilirunko::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Riveja(); }
int Tilirunko::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 4; }

QVariant Tilirunko::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= Riveja()) return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole) return Kentta(rivit_[index.row()], index.column());
    return QVariant();
}

bool Tilirunko::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= Riveja()) return false;
    const QString arvo = value.toString();
    // Unchanged text counts as accepted but sets no mark, so opening and closing a cell does not
    // make the frame look edited.
    if (Kentta(rivit_[index.row()], index.column()) == arvo) return true;
    AsetaKentta(rivit_[index.row()], index.column(), arvo);
    muutettu_ = true;
    emit dataChanged(index, index);
    return true;
}

QVariant Tilirunko::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return QVariant();
    if (orientation == Qt::Vertical) return section + 1;
    static const char* otsikot[] = {"Teksti", "Pienin tili", "Suurin tili", "Kerroin"};
    return section >= 0 && section < 4 ? KielelleRuu(QString::fromUtf8(otsikot[section])) : QVariant();
}

Qt::ItemFlags Tilirunko::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::NoItemFlags;
}

Tilirunko& KaudenTilirunko()
{
    // The object is never deleted, so references to it stay valid even while other statics are
    // destroyed at exit.
    static Tilirunko* r = new Tilirunko(false);
    return *r;
}

Tilirunko& MallinTilirunko()
{
    static Tilirunko* r = new Tilirunko(true);
    return *r;
}

QString RunkoLeiketekstiksi(const Tilirunko& runko)
{
    Leikerakentaja l;
    for (const RunkoRivi& r : runko.Rivit())
        if (!l.Lisaa(LeikeArvo(r.Teksti) + QLatin1Char('\t') + LeikeArvo(r.pieninTili) + QLatin1Char('\t') +
                     LeikeArvo(r.suurinTili) + QLatin1Char('\t') + LeikeArvo(r.Kerroin)))
            break;
    return l.Teksti();
}

int LiitaRunkoonLeikepoydalta(Tilirunko& runko, const QString& teksti)
{
    constexpr int kVahintaan = 400;
    // Trimming comes before the question so that pasted rows follow the last filled one. With 12
    // filled rows of 400, three lines land at indexes 12 to 14 and the fill below restores 400. On
    // No, the trim and the fill still happen.
    runko.PoistaLopunTyhjat();
    QList<RunkoRivi> uudet;
    if (!teksti.isEmpty() &&
        MsgBox(KielelleRuu(QStringLiteral("Haluatko tuoda leikepöydältä aineistoa kortiston jatkeeksi?")), vbYesNo,
               KielelleRuu(QStringLiteral("Leikepöydältä liittäminen"))) == vbYes) {
        QStringList rivit = QString(teksti).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
        // A final line break leaves one empty piece after the split, which is not a row. Other
        // empty lines are kept and become empty rows.
        if (!rivit.isEmpty() && rivit.last().isEmpty()) rivit.removeLast();
        for (const QString& rivi : rivit) {
            const QStringList arvot = rivi.split(QLatin1Char('\t'));
            RunkoRivi r;
            // A short line leaves its remaining fields empty, and values past the fourth are
            // ignored.
            for (int k = 0; k < 4 && k < arvot.size(); ++k) Tilirunko::AsetaKentta(r, k, arvot[k]);
            uudet << r;
        }
        runko.Lisaa(uudet);
    }
    runko.TaytaRiveihin(kVahintaan);
    // Set whatever the answer was, even when no row was appended.
    runko.AsetaMuutettu(true);
    return static_cast<int>(uudet.size());
}
