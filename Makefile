# Lumivex: the two commands of the README, and installing.
#   make run [IMAGE=path]   build and start the viewer
#   make test               build and run every test
#   make install [PREFIX=P] build a release and install it under P (default /usr/local)
#   make deb                build a release and make its Debian package in build-release/
BUILD_DIR ?= build
BUILD_TYPE ?= Debug
JOBS ?= 2
RELEASE_DIR ?= build-release
PREFIX ?= /usr/local

PACKAGES := build-essential cmake ninja-build pkg-config \
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-webengine-dev qt6-image-formats-plugins \
  libgl-dev libwmf-dev libemf2svg-dev libturbojpeg0-dev libjpeg62-turbo-dev \
  libgtest-dev googletest libxcb1-dev xvfb xauth xdotool fonts-dejavu-core fonts-urw-base35 \
  desktop-file-utils shared-mime-info xdg-utils libglib2.0-bin appstream dpkg-dev file groff-base \
  chromium

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps configure build run test clean release install deb

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi

$(BUILD_DIR)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/lumivex $(if $(IMAGE),"$(IMAGE)")

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) -LE e2e
	cd $(BUILD_DIR) && xvfb-run -a -s "-screen 0 1600x1000x24" ctest --output-on-failure -L e2e

# Only what is installed is built here (the target lumivex_installables).
release: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target lumivex_installables

install: release
	cmake --install $(RELEASE_DIR) --prefix "$(PREFIX)" --strip

deb: release
	cd $(RELEASE_DIR) && cpack -G DEB
	@ls $(RELEASE_DIR)/*.deb

clean:
	rm -rf $(BUILD_DIR) $(RELEASE_DIR)
