#pragma once
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

// Acts on the modal windows a routine shows, in order; a window nobody
// expected fails the test and is closed.
class Ikkunat {
public:
    Ikkunat()
    {
        ajastin_.setInterval(5);
        QObject::connect(&ajastin_, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible() || w == kasitelty_) return;
            kasitelty_ = w;
            if (jono_.empty() || !jono_.front()(w)) {
                ADD_FAILURE() << "odottamaton ikkuna " << w->objectName().toStdString();
                if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
                return;
            }
            jono_.pop_front();
        });
        ajastin_.start();
    }
    ~Ikkunat() { EXPECT_TRUE(jono_.empty()) << jono_.size() << " ikkunaa jäi näkemättä"; }

    template <class T>
    Ikkunat& Kun(std::function<void(T*)> f)
    {
        jono_.push_back([f](QWidget* w) {
            auto* t = dynamic_cast<T*>(w);
            if (!t) return false;
            f(t);
            return true;
        });
        return *this;
    }

private:
    QTimer ajastin_;
    std::deque<std::function<bool(QWidget*)>> jono_;
    // Guarded: a window deleted after it was handled clears this, so a new
    // window that happens to get the same address is not taken for it.
    QPointer<QWidget> kasitelty_;
};
