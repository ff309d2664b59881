/*
 * Edits users and passwords in a table whose password cells carry their data in item roles behind
 * the visible mask. LisaaRivi spreads each loaded row over the cells, the delegate records a newly
 * typed password, and Rivit() gathers everything for TallennaKayttajarivit. VarmistaTyhjaRivi
 * keeps an empty row at the end for typing a new user, and eiTapahtumia_ stops the table's own
 * filling from triggering it. Cancelling, or a successful save, empties the table before the form
 * closes.
 */
#include "company/frmSalaSanat.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/vuorovaikutus.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The length is fixed, so the cell does not reveal how long the password is.
const QString kMaski = QStringLiteral("********");
constexpr int kSalasanaRooli = Qt::UserRole;      // a typed new password
constexpr int kTiivisteRooli = Qt::UserRole + 1;  // the stored hash
// True once a new password has been typed. Rivit() also uses it to keep a row that has a password
// but no name.
constexpr int kVaihdettuRooli = Qt::UserRole + 2;

// The password column: typed in a password box that starts empty; the cell
// shows only the mask.
class SalasanaDelegaatti : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* e = new QLineEdit(parent);
        e->setEchoMode(QLineEdit::Password);
        return e;
    }
    // The base version would put the cell's text, the mask, into the editor, and leaving the cell
    // would then store eight asterisks as a new password.
    void setEditorData(QWidget*, const QModelIndex&) const override {}
    void setModelData(QWidget* editor, QAbstractItemModel* malli, const QModelIndex& i) const override
    {
        // The cast holds because createEditor makes nothing but QLineEdit.
        auto* e = static_cast<QLineEdit*>(editor);
        if (e->text().isEmpty())
            return;  // opened and left: the password stays as it was
        malli->setData(i, e->text(), kSalasanaRooli);
        malli->setData(i, true, kVaihdettuRooli);
        malli->setData(i, kMaski, Qt::DisplayRole);
        e->clear();
    }
};

}  // namespace

frmSalaSanat::frmSalaSanat(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmSalaSanat"));
    QString otsikko = QStringLiteral("Käyttäjänimet ja salasanat");
    if (gDebugTila)
        otsikko += QStringLiteral(" - frmSalaSanat");
    setWindowTitle(otsikko);
    resize(520, 400);
    auto* v = new QVBoxLayout(this);
    auto* ohje = LuoKontrolli<QLabel>(this, QStringLiteral("Label1"));
    ohje->setWordWrap(true);
    ohje->setText(QStringLiteral("Tässä voit lisätä käyttäjiä ja muuttaa salasanoja. Käyttäjän poistaminen tapahtuu "
                                 "mustaamalla rivi napsauttamalla vasemman laidan valitsinsaraketta, jonka jälkeen "
                                 "näppäimistöltä DELETE."));
    v->addWidget(ohje);
    grd = LuoKontrolli<QTableWidget>(this, QStringLiteral("grd"));
    grd->setColumnCount(2);
    grd->setHorizontalHeaderLabels({QStringLiteral("Käyttäjänimi"), QStringLiteral("Salasana")});
    grd->horizontalHeader()->setStretchLastSection(true);
    // The table does not take ownership of a delegate, so the parent given here is what deletes
    // it.
    grd->setItemDelegateForColumn(1, new SalasanaDelegaatti(grd));
    grd->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd->installEventFilter(this);
    v->addWidget(grd);
    auto* napit = new QHBoxLayout;
    napit->addStretch();
    cmdTallenna = LuoKontrolli<QPushButton>(this, QStringLiteral("cmdTallenna"));
    cmdTallenna->setText(QStringLiteral("&Tallenna"));
    cmdPeruuta = LuoKontrolli<QPushButton>(this, QStringLiteral("cmdPeruuta"));
    cmdPeruuta->setText(QStringLiteral("&Peruuta"));
    napit->addWidget(cmdTallenna);
    napit->addWidget(cmdPeruuta);
    v->addLayout(napit);
    connect(cmdTallenna, &QPushButton::clicked, this, &frmSalaSanat::cmdTallenna_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmSalaSanat::cmdPeruuta_Click);
    // A change in any role raises this signal, so a typed password comes here as well as a typed
    // name.
    connect(grd, &QTableWidget::itemChanged, this, [this] {
        if (!eiTapahtumia_)
            VarmistaTyhjaRivi();
    });

    Suojaa(0, QStringLiteral("frmSalaSanat"), QStringLiteral("Form_Load"), [&] {
        for (const KayttajaRivi& r : LueKayttajarivit())
            LisaaRivi(r);
    });
    // When the store has no users, the loop above adds nothing and this makes the first row.
    VarmistaTyhjaRivi();
    KielelleFormi(this);
}

frmSalaSanat::~frmSalaSanat()
{
    grd->clear();
}

void frmSalaSanat::LisaaRivi(const KayttajaRivi& r)
{
    // Setting a cell raises itemChanged. Without the flag, a named row would get an empty row
    // after it while its password cell is still missing, and the loaded users would end up with
    // empty rows between them.
    eiTapahtumia_ = true;
    const int i = grd->rowCount();
    grd->insertRow(i);
    grd->setItem(i, 0, new QTableWidgetItem(r.nimi));
    // The mask is left out only when name and hash are both empty, so the new-user row looks
    // blank, while a named user without a hash still shows it.
    auto* s = new QTableWidgetItem(r.nimi.isEmpty() && r.tiiviste.isEmpty() ? QString() : kMaski);
    s->setData(kTiivisteRooli, r.tiiviste);
    s->setData(kSalasanaRooli, r.uusiSalasana);
    s->setData(kVaihdettuRooli, r.salasanaVaihdettu);
    grd->setItem(i, 1, s);
    eiTapahtumia_ = false;
}

void frmSalaSanat::VarmistaTyhjaRivi()
{
    const int n = grd->rowCount();
    // Only the name counts: with users in rows 0 and 1, typing a name in the empty row 2 adds row
    // 3, but a password alone in row 2 adds nothing.
    if (n == 0 || (grd->item(n - 1, 0) && !grd->item(n - 1, 0)->text().isEmpty()))
        LisaaRivi(KayttajaRivi{});
}

QList<KayttajaRivi> frmSalaSanat::Rivit() const
{
    QList<KayttajaRivi> rivit;
    for (int i = 0; i < grd->rowCount(); ++i) {
        const QTableWidgetItem* n = grd->item(i, 0);
        const QTableWidgetItem* s = grd->item(i, 1);
        KayttajaRivi r;
        r.nimi = n ? n->text() : QString();
        if (s) {
            r.tiiviste = s->data(kTiivisteRooli).toString();
            r.uusiSalasana = s->data(kSalasanaRooli).toString();
            r.salasanaVaihdettu = s->data(kVaihdettuRooli).toBool();
        }
        // A row whose name was erased but which still has a hash or a new password is kept, so it
        // reaches TallennaKayttajarivit.
        if (r.nimi.isEmpty() && !r.salasanaVaihdettu && r.tiiviste.isEmpty())
            continue;  // the empty row at the end
        rivit << r;
    }
    return rivit;
}

void frmSalaSanat::cmdTallenna_Click()
{
    Suojaa(0, QStringLiteral("frmSalaSanat"), QStringLiteral("cmdTallenna_Click"), [&] {
        const QString virhe = TallennaKayttajarivit(Rivit());
        // A text here means that the save was refused. The table is left as it is, so the rows can
        // be corrected and saved again.
        if (!virhe.isEmpty()) {
            MsgBox(virhe, vbExclamation);
            return;
        }
        grd->setRowCount(0);
        Hyvaksy();
    });
}

void frmSalaSanat::cmdPeruuta_Click()
{
    grd->setRowCount(0);
    Peru();
}

bool frmSalaSanat::eventFilter(QObject* o, QEvent* e)
{
    if (o == grd && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        QList<int> rivit;
        for (const QModelIndex& i : grd->selectionModel()->selectedRows())
            rivit << i.row();
        // Highest row first, because each removal moves the rows below it up: with rows 1 and 3
        // chosen, removing 1 first would turn the old row 4 into row 3 and delete that instead.
        std::sort(rivit.begin(), rivit.end(), std::greater<int>());
        for (int r : rivit)
            grd->removeRow(r);
        // The empty last row may have been among those deleted.
        VarmistaTyhjaRivi();
        return true;
    }
    return Lomake::eventFilter(o, e);
}
