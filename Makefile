# Lumivex: the two commands of the README, and the checks beside them.
#   make run [IMAGE=path]   build and start the viewer (the optimised build of build-release/)
#   make test               build and run every test (the Debug build of build/)
#   make test-under-load    the same tests three times in a row beside a processor hog
#   make test-asan          the unit tests built with the address and undefined-behaviour sanitizers
#   make fuzz               each fuzz target for a share of FUZZ_SECONDS (clang and libFuzzer)
#   make install [PREFIX=P] build a release and install it under P (default /usr/local)
#   make deb                build a release and make its Debian package in build-release/
BUILD_DIR ?= build
BUILD_TYPE ?= Debug
JOBS ?= 2
ASAN_DIR ?= build-asan
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
RELEASE_DIR ?= build-release
PREFIX ?= /usr/local

# What the program, its decoder helper and the tests use. Recommended
# packages are not installed, so whatever a library only recommends and the
# program needs is named here (fonts-urw-base35 for libwmf's text, the Qt
# platform plugins the windows and the helper open with, Mesa's drivers for the
# web engine's drawing where there is no graphics card, as under Xvfb; Qt's
# Wayland platform plugin, with which the viewer is a native Wayland client,
# and weston and a D-Bus daemon, the compositor and the session bus the
# Wayland end-to-end tests start for themselves).
PACKAGES := build-essential cmake ninja-build pkg-config \
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-svg-dev qt6-webengine-dev qt6-image-formats-plugins \
  libgl-dev libgl1-mesa-dri libwmf-dev libemf2svg-dev libseccomp-dev libturbojpeg0-dev libjpeg62-turbo-dev zlib1g-dev libexif-dev \
  libwebp-dev libtiff-dev libheif-dev libjxl-dev \
  libgtest-dev googletest libxcb1-dev xvfb xauth xdotool fonts-dejavu-core fonts-urw-base35 \
  desktop-file-utils shared-mime-info xdg-utils libglib2.0-bin appstream dpkg-dev file groff-base lintian \
  chromium qt6-wayland weston dbus-daemon
# make test-under-load: the processor hog.
LOAD_PACKAGES := stress-ng
# make fuzz: clang, libFuzzer with clang's sanitizer runtimes, and the
# symbolizer that names the functions in their reports.
FUZZ_PACKAGES := clang-14 libclang-rt-14-dev llvm-14

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# Installs those of the packages named in $(1) that are missing.
install_missing = missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi

.PHONY: deps fuzz-deps load-deps configure build run test test-under-load test-asan fuzz clean release install deb

deps:
	@$(call install_missing,$(PACKAGES))

fuzz-deps: deps
	@$(call install_missing,$(FUZZ_PACKAGES))

load-deps: deps
	@$(call install_missing,$(LOAD_PACKAGES))

# A compiler cache makes rebuilds of unchanged sources cheap where one is installed.
LAUNCHER := $(if $(shell command -v ccache),-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

$(BUILD_DIR)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(LAUNCHER)

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# A user starts the optimised build that make install installs; the tests
# keep their Debug build in $(BUILD_DIR).
run: release
	$(RELEASE_DIR)/lumivex $(if $(IMAGE),"$(IMAGE)")

# The unit tests headless, then the end-to-end tests on an X server of their
# own, whose display number the server picks (tests/with_display.sh); the
# Wayland ones among them start a compositor of their own for each test
# (tests/with_wayland.sh).
RUN_TESTS := cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) -LE e2e \
	&& $(CURDIR)/tests/with_display.sh "-screen 0 1600x1000x24" ctest --output-on-failure -L e2e

test: build
	$(RUN_TESTS)

# The whole suite three times in a row while stress-ng keeps both cores busy,
# stopped whatever happens (tests/under_load.sh): a test whose outcome hangs
# on how busy the machine is fails here.
test-under-load: build load-deps
	tests/under_load.sh sh -c '$(RUN_TESTS)'

test-asan: deps
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMIVEX_SANITIZE=ON $(LAUNCHER)
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && QT_QPA_PLATFORM=offscreen UBSAN_OPTIONS=print_stacktrace=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  ctest --output-on-failure -j $(JOBS) -LE e2e

fuzz: fuzz-deps
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMIVEX_FUZZ=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target lumivex-fuzzers
	tests/fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# Only what is installed is built here (the target lumivex_installables).
$(RELEASE_DIR)/build.ninja: CMakeLists.txt
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release $(LAUNCHER)

release: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target lumivex_installables

install: release
	cmake --install $(RELEASE_DIR) --prefix "$(PREFIX)" --strip

deb: release
	cd $(RELEASE_DIR) && cpack -G DEB
	@ls $(RELEASE_DIR)/*.deb

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR) $(RELEASE_DIR)
