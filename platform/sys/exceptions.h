#pragma once
// The exception hierarchy of the original runtime. Every error the library raises derives from Exception;
// EAbort is the silent one: message loops and the application handler swallow it without a word.

#include <exception>
#include <string>
#include <utility>

namespace kelda {

class Exception : public std::exception {
public:
  explicit Exception(std::string message) : Message(std::move(message)) {}
  const char* what() const noexcept override { return Message.c_str(); }
  virtual const char* ClassName() const noexcept { return "Exception"; }

  std::string Message;
};

#define KELDA_EXCEPTION_CLASS(Name, Base)                                                                              \
  class Name : public Base {                                                                                           \
  public:                                                                                                              \
    using Base::Base;                                                                                                  \
    const char* ClassName() const noexcept override { return #Name; }                                                  \
  };

KELDA_EXCEPTION_CLASS(EAbort, Exception)
KELDA_EXCEPTION_CLASS(EConvertError, Exception)
KELDA_EXCEPTION_CLASS(EDatabaseError, Exception)
KELDA_EXCEPTION_CLASS(EListError, Exception)
KELDA_EXCEPTION_CLASS(EInvalidOperation, Exception)
KELDA_EXCEPTION_CLASS(EInvalidArgument, Exception)
KELDA_EXCEPTION_CLASS(EInOutError, Exception)
KELDA_EXCEPTION_CLASS(EVariantError, Exception)
KELDA_EXCEPTION_CLASS(EVariantOverflowError, EVariantError)
KELDA_EXCEPTION_CLASS(EPrinterError, Exception)

#undef KELDA_EXCEPTION_CLASS

// Raises the silent exception, as the runtime's Abort does.
[[noreturn]] inline void Abort() {
  throw EAbort("Operation aborted");
}

} // namespace kelda
