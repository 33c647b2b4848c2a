#pragma once
// Text and widgets need a QApplication; the benchmark programs make one on first use
// (run them with QT_QPA_PLATFORM=offscreen on a machine without a display).

#include <QApplication>

inline void EnsureApplication() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QApplication* application = QApplication::instance() ? nullptr : new QApplication(argc, argv);
    (void)application;
}
