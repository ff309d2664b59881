/*
 * Edits a table of rows that tie a statement's transaction code and text to default posting texts,
 * a type and an account. The constructor builds the grid column by column from parallel arrays and
 * loads the stored rows by position; OK gathers the boxes and stores them all. While the mouse
 * moves over the boxes, the event filter shows the help text of the column below the grid.
 */
#include "imports/frmTitoSelitteet.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "imports/titoselitteet.h"
#include "platform/forms/kontrollit.h"

#include <QEvent>
#include <QHash>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmTitoSelitteet::frmTitoSelitteet(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmTitoSelitteet"));
    setWindowTitle(QStringLiteral("Kirjausselitteet konekielisen tiliotteen kirjaamiseksi"));
    auto* a = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    const char* const otsikot[] = {"Koodi", "Kirjausselite", "selite1 oletusteksti", "selite 2 oletusteksti", "laji", "tili"};
    for (int c = 0; c < 6; ++c) g->addWidget(new QLabel(QString::fromUtf8(otsikot[c]), this), 0, c + 1);
    // The headings, these pointers and the object names below are parallel: position c must mean
    // the same column in all three. The entries point to the member arrays, so writing through
    // them fills the members.
    QLineEdit** sarakkeet[] = {txtKoodi, txtSelite, txtSelite1, txtSelite2, txtLaji, txtTili};
    const char* const nimet[] = {"txtKoodi", "txtSelite", "txtSelite1", "txtSelite2", "txtLaji", "txtTili"};
    for (int i = 0; i < kRiveja; ++i) {
        lbl[i] = new QLabel(QStringLiteral("%1.").arg(i + 1), this);
        lbl[i]->setObjectName(QStringLiteral("lbl"));
        AsetaKontrollinIndeksi(lbl[i], i + 1);
        g->addWidget(lbl[i], i + 1, 0);
        // With i = 0 and c = 4 the box is named txtLaji, gets control index 1, goes to grid row 1
        // and column 5, and is stored in txtLaji[0]. Grid column 0 is taken by the row number.
        for (int c = 0; c < 6; ++c) {
            auto* t = new QLineEdit(this);
            t->setObjectName(QString::fromLatin1(nimet[c]));
            AsetaKontrollinIndeksi(t, i + 1);
            t->installEventFilter(this);
            g->addWidget(t, i + 1, c + 1);
            sarakkeet[c][i] = t;
        }
    }
    a->addLayout(g);
    lblAlaSelite = new QLabel(this);
    lblAlaSelite->setObjectName(QStringLiteral("lblAlaSelite"));
    // The help texts are long; wrapping keeps them from stretching the window sideways.
    lblAlaSelite->setWordWrap(true);
    a->addWidget(lblAlaSelite);
    a->addLayout(OkPeruutaRivi(this, cmdOk, cmdPeruuta, QStringLiteral("cmdOk"), QStringLiteral("cmdPeruuta")));
    cmdOk->setText(QStringLiteral("&Tallenna"));
    connect(cmdOk, &QPushButton::clicked, this, &frmTitoSelitteet::cmdOk_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmTitoSelitteet::cmdPeruuta_Click);
    KielelleFormi(this);
    if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - frmTitoSelitteet"));
    // luettu keeps the result of the guarded load. If reading fails, the window still opens, with
    // its boxes empty.
    luettu = Suojaa(0, QStringLiteral("frmTitoSelitteet"), QStringLiteral("Form_Load"), [&] {
        const std::vector<TitoSelite> t = LueTitoSelitteet(TitoSelitteetTiedosto());
        // Rows beyond the stored list stay empty, and entries beyond kRiveja are not shown.
        for (size_t i = 0; i < t.size() && i < size_t(kRiveja); ++i) {
            txtKoodi[i]->setText(t[i].koodi);
            txtSelite[i]->setText(t[i].kirjausselite);
            txtSelite1[i]->setText(t[i].selite1);
            txtSelite2[i]->setText(t[i].selite2);
            txtLaji[i]->setText(t[i].laji);
            txtTili[i]->setText(t[i].tili);
        }
        // A text longer than its box shows from its start, not from its end.
        for (QLineEdit** sarake : sarakkeet)
            for (int i = 0; i < kRiveja; ++i) sarake[i]->setCursorPosition(0);
    });
}

bool frmTitoSelitteet::eventFilter(QObject* o, QEvent* e)
{
    // Enter here means the mouse pointer coming over a box, not the key or the focus. Nothing
    // clears the text when the pointer leaves, so the last help stays readable.
    if (e->type() == QEvent::Enter) {
        static const QHash<QString, QString> ohjeet = {
            {QStringLiteral("txtKoodi"), QStringLiteral("KOODI = TITO perustietueen koodi. ilmoittaa minkä palvelun kautta tai miten tapahtuma on tilipankissa koodattu")},
            {QStringLiteral("txtSelite"), QStringLiteral("Kirjausselite = TITO perustietueessa oleva vakioteksti. ilmoittaa minkä palvelun kautta tai miten tapahtuma on tilipankissa koodattu")},
            {QStringLiteral("txtSelite1"), QStringLiteral("Selite1 kenttään kirjattava teksti")},
            {QStringLiteral("txtSelite2"), QStringLiteral("Selite2 kenttään kirjattava teksti")},
            {QStringLiteral("txtLaji"), QStringLiteral("laji -kenttään kirjattava teksti")},
            {QStringLiteral("txtTili"), QStringLiteral("tili -kenttään (debet- tai kredit) kirjattava teksti")}};
        // All boxes of a column share one object name, so a single table entry serves every row.
        // KielelleRuu is applied at each showing because the static table is built only once in
        // the program's run.
        if (const auto it = ohjeet.constFind(o->objectName()); it != ohjeet.constEnd()) lblAlaSelite->setText(KielelleRuu(*it));
    }
    return Lomake::eventFilter(o, e);
}

void frmTitoSelitteet::cmdOk_Click()
{
    // All 20 rows are kept, so that nothing typed in the last rows is lost.
    std::vector<TitoSelite> t;
    // The values must follow the member order of TitoSelite: code, posting text, the two default
    // texts, type, account. They are all texts, so the compiler would not notice two in the wrong
    // order.
    for (int i = 0; i < kRiveja; ++i)
        t.push_back({txtKoodi[i]->text(), txtSelite[i]->text(), txtSelite1[i]->text(), txtSelite2[i]->text(),
                     txtLaji[i]->text(), txtTili[i]->text()});
    // The window closes only when the rows have been stored; after a failure it stays open with
    // everything typed.
    if (Suojaa(0, QStringLiteral("frmTitoSelitteet"), QStringLiteral("cmdOk_Click"),
               [&] { TallennaTitoSelitteet(TitoSelitteetTiedosto(), t); }))
        Hyvaksy();
}

void frmTitoSelitteet::cmdPeruuta_Click() { Peru(); }
