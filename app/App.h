#pragma once
// The application object: Qt's, adding nothing.

#include <QApplication>

class App : public QApplication {
    Q_OBJECT
public:
    App(int& argc, char** argv) : QApplication(argc, argv) {}
};
