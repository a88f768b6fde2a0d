#pragma once

#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace app {
class Screens;
}

// One start of the real station: every screen created, the login and company screens answered
// through the modal seam as a user would, then the order screen's start-up sequence.
namespace benchstartup {

double nowMs();
double cpuMs(); // this process's CPU time

struct StartTimes {
    double screens = 0;       // creating every screen (before the sequence)
    double total = 0;         // SecuenciaInicio, login and company included
    double cpu = 0;           // client CPU during it
    double loginScreen = 0;   // sequence start -> login screen ready for typing
    double loginCheck = 0;    // the tap on Aceptar: credentials proved on the system database
    double companyScreen = 0; // login accepted -> company list on screen
    double afterLogin = 0;    // login accepted -> ready
    double afterCompany = 0;  // company chosen -> ready
    // Staged starts only: the sequence's stages timed one by one from outside.
    std::vector<std::pair<const char*, double>> stages;
    double paint = 0; // first rendering of the ready window at 1024x768
};

class StationRun {
public:
    StationRun();
    ~StationRun();
    StationRun(const StationRun&) = delete;
    StationRun& operator=(const StationRun&) = delete;

    app::Screens& screens() const { return *screens_; }

    // `staged`: the same stages SecuenciaInicio runs, called one by one and timed.
    StartTimes start(bool staged);
    // Taps every folder in turn (the buttons of each are loaded and laid out).
    void openEveryFolder();
    // "Nuevo", `lines` product taps in the first folder, "Guardar" (document included).
    void takeOrder(int lines);
    // Dialogs that showed with nobody to answer them (a fault of the run).
    static QStringList unexpected();

private:
    void expectLoginAndCompany(StartTimes& t, double t0);

    double screensMs_ = 0;
    std::shared_ptr<double> afterLogin_; // when the login's Aceptar came back
    std::unique_ptr<app::Screens> screens_;
};

} // namespace benchstartup
