#pragma once

namespace ostravel::app {

// Qt ends a program that cannot reach its display with an abort (status 134)
// and advice to reinstall it. While one of these lives, Qt's messages are held
// back; if the application fails to start, the program prints one plain line
// naming the display and exits with status 1. Once the application has
// started, destroying this passes the held messages on as Qt would have.
//
//   QuietStartup quiet("ostravel");
//   QApplication app(argc, argv);
//   quiet.started();
class QuietStartup {
public:
    explicit QuietStartup(const char* program);
    ~QuietStartup();
    QuietStartup(const QuietStartup&) = delete;
    QuietStartup& operator=(const QuietStartup&) = delete;

    // The application is up: messages flow as usual from here on.
    void started();
};

}  // namespace ostravel::app
