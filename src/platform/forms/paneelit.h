#pragma once
// The 3D controls of the windows as plain Qt widgets: the panel (SSPanel),
// the frame (SSFrame), the option button (SSOption) and the check box
// (SSCheck), and option groups over the option buttons of a container.
// Each 3D control carries the dynamic property of its type name ("SSPanel",
// "SSFrame", "SSOption", "SSCheck") set to true, so the control listing can
// tell it apart from the plain kind.
#include <QButtonGroup>
#include <QCheckBox>
#include <QColor>
#include <QFrame>
#include <QGroupBox>
#include <QRadioButton>

// A panel: caption, colours, a raised or inset border, alignment, and a fill
// used as a progress bar. Other controls may sit inside it.
class SSPanel : public QFrame {
    Q_OBJECT
public:
    enum Reuna { Ei = 0, Upotettu = 1, Korotettu = 2 };  // bevel: none, inset, raised

    explicit SSPanel(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void setCaption(const QString& c);
    QColor BackColor() const { return tausta_; }
    void setBackColor(const QColor& c);
    QColor ForeColor() const { return edusta_; }
    void setForeColor(const QColor& c);
    int BevelOuter() const { return ulko_; }
    void setBevelOuter(int r);
    int BevelInner() const { return sisa_; }
    void setBevelInner(int r);
    int BevelWidth() const { return leveys_; }
    void setBevelWidth(int w);
    Qt::Alignment Alignment() const { return tasaus_; }
    void setAlignment(Qt::Alignment a);
    bool FontBold() const { return font().bold(); }
    void setFontBold(bool b);
    int FloodType() const { return tayttotapa_; }        // 0 none, 1 left to right
    void setFloodType(int t);
    int FloodPercent() const { return tayttoprosentti_; }
    void setFloodPercent(int p);
    QColor FloodColor() const { return tayttovari_; }
    void setFloodColor(const QColor& c);

    QSize sizeHint() const override;

signals:
    void muuttui();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void Muuttui();

    QString caption_;
    QColor tausta_{192, 192, 192};
    QColor edusta_{0, 0, 0};
    QColor tayttovari_{0, 0, 255};
    int ulko_ = Korotettu;
    int sisa_ = Ei;
    int leveys_ = 1;
    Qt::Alignment tasaus_ = Qt::AlignCenter;
    int tayttotapa_ = 0;
    int tayttoprosentti_ = 0;
};

// A 3D frame: a group box.
class SSFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit SSFrame(QWidget* parent = nullptr);
    explicit SSFrame(const QString& otsikko, QWidget* parent = nullptr);
};

// A 3D option button.
class SSOption : public QRadioButton {
    Q_OBJECT
public:
    explicit SSOption(QWidget* parent = nullptr);
    explicit SSOption(const QString& teksti, QWidget* parent = nullptr);
};

// A 3D check box: its value is True or False.
class SSCheck : public QCheckBox {
    Q_OBJECT
public:
    explicit SSCheck(QWidget* parent = nullptr);
    explicit SSCheck(const QString& teksti, QWidget* parent = nullptr);
};

// An exclusive group of the option buttons that sit directly in a container,
// in creation order; a button's id is its control-array index when it has
// one, else its place in the group. The group is a child of the container.
QButtonGroup* Optioryhma(QWidget* sailio);
// The id of the chosen button of the group, -1 when none is chosen.
int ValittuOptio(const QButtonGroup* ryhma);
