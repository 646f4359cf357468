// Zarn: the player is the administrator of a small local network.

#include "ShowCommand.h"
#include "Startup.h"
#include "TApplication.h"

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    application.Initialize();
    if (!StartGame(application))
        return SettingErrorExitCode;
    const int exitCode = application.Run(startupShowCommand());
    application.DestroyForms();
    return exitCode;
}
