// owner-dashboard: run the stand-in owner dashboard until interrupted.
//
//   owner-dashboard --shop my-shop=s3cret --port 8780
//   owner-dashboard --shops-file shops.json --cert cert.pem --key key.pem --bind 0.0.0.0
#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>

#include "tools/owner-dashboard/dashboard_service.h"

// Options are filled first, then the shops are gathered, and last the service runs until a signal
// arrives. CLI11_PARSE returns from main by itself for --help or a bad option; failures thrown
// after that are printed and give exit code 1.
int main(int argc, char** argv) {
    using namespace duvarin::dashboard;
    Options o;
    std::vector<std::string> shops;
    std::string shops_file;
    CLI::App app{"Stand-in owner dashboard for Duvarin tills"};
    app.add_option("--bind", o.address, "Address to listen on")->capture_default_str();
    app.add_option("--port", o.port, "Port (0: any free port)")->capture_default_str();
    app.add_option("--shop", shops, "A shop as ID=TOKEN (repeatable)");
    app.add_option("--shops-file", shops_file, "JSON file {\"shop id\": \"token\"}");
    app.add_option("--cert", o.cert_file, "PEM certificate: serve HTTPS");
    app.add_option("--key", o.key_file, "PEM private key of the certificate");
    app.add_option("--store", o.store_dir, "Folder to keep each shop's latest snapshot in");
    CLI11_PARSE(app, argc, argv);

    // Signals are taken by sigwait below, never by a handler mid-request. A shell starts
    // background jobs with SIGINT ignored, which sigwait would never see.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    // Blocked before the service exists, because a new thread inherits the mask of the one that
    // starts it. A signal then stays pending for sigwait instead of ending the process from the
    // serving thread.
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    try {
        // The file is read first, so a --shop with the same id replaces its token.
        if (!shops_file.empty()) o.shops = read_shops_file(shops_file);
        for (const auto& s : shops) {
            // Only the first '=' divides: "a=b=c" gives shop "a" the token "b=c", while "=x" and
            // "a=" are refused.
            auto eq = s.find('=');
            if (eq == std::string::npos || eq == 0 || eq + 1 == s.size())
                throw std::runtime_error("--shop takes ID=TOKEN");
            o.shops[s.substr(0, eq)] = s.substr(eq + 1);
        }
        if (o.shops.empty())
            throw std::runtime_error("name at least one shop (--shop or --shops-file)");
        Service service(o);
        std::cout << "Owner dashboard on " << (service.https() ? "https" : "http") << "://"
                  << o.address << ":" << service.port() << " for " << o.shops.size() << " shop(s)"
                  << std::endl;
        int sig = 0;
        // A signal that came during startup is still pending and ends this wait at once.
        sigwait(&stop_signals, &sig);
        service.stop();
        std::cout << "Stopped." << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "owner-dashboard: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
