#pragma once
// The errors the platform layer raises. Every message is meant for the player: it names the
// file and the system's reason where a file is involved.

#include <exception>
#include <string>

/// Base of every platform error; Message() is the text the error box shows.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

/// A file could not be opened for reading.
class EFOpenError : public Exception {
public:
    using Exception::Exception;
    /// "Cannot open file "daten\vesh.db2". No such file or directory"
    static EFOpenError ForFile(const std::string& fileName, const std::string& reason);
};

/// A file could not be created or written.
class EFCreateError : public Exception {
public:
    using Exception::Exception;
    /// "Cannot create file "daten\options.cfg". Permission denied"
    static EFCreateError ForFile(const std::string& fileName, const std::string& reason);
};

/// A string list was read or changed at an index it does not have.
class EStringListError : public Exception {
public:
    using Exception::Exception;
    /// "List index out of bounds (5)"
    static EStringListError OutOfBounds(int index);
};

/// The reason of the last failed system call (errno) as text.
std::string SystemErrorText(int errorNumber);
