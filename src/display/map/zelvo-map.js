// The map page of the viewer. The application drives it through a few global functions:
//   setLatLag(lng, lat)   move the car marker (texts with six decimals, west/south negative)
//   setRoute(points)      draw the recording's route, points as [[lng, lat], ...]
//   setTripRoute(trip)    draw a whole trip coloured by speed: {unit: 'km/h' | 'mph',
//                         points: [[lng, lat, knots], ...], markers: [[point, 'event' | 'impact', g, clock], ...]}
//   ZLVDebug(message)     a diagnostic line from the application
// and tells the application, through the web channel object "zelvoMapBridge", when the user clicks
// the route and when a route sent has first been painted.
'use strict';

// The one place that names the online tile source.
const TILE_SOURCE = {
    url: 'https://tile.openstreetmap.org/{z}/{x}/{y}.png',
    attribution: '&copy; OpenStreetMap contributors',
    maxZoom: 19,
};
const DEFAULT_VIEW = { center: [37.5665, 126.978], zoom: 15 };
const TILE_ERRORS_BEFORE_OFFLINE = 3;

const TEXTS = {
    en: { offline: 'Map tiles are offline: showing the route and position only.', recenter: 'Follow the car', noGps: 'No GPS position in this recording',
          speed: 'Speed', start: 'Start', end: 'End', eventRecording: 'Event recording', impact: 'Impact' },
    ko: { offline: '지도 타일을 불러올 수 없습니다. 경로와 위치만 표시합니다.', recenter: '차량 따라가기', noGps: '이 녹화에는 GPS 위치가 없습니다',
          speed: '속도', start: '출발', end: '도착', eventRecording: '이벤트 녹화', impact: '충격' },
};
const text = TEXTS[document.documentElement.lang] || TEXTS.en;

// The legend's bands in the unit the recordings use, slow to fast: a segment takes the colour of
// the band its speed falls in. A few bands read better on a map than a smooth gradient, and they
// let a long route be drawn as a few long lines instead of one line per segment.
const SPEED_COLOURS = ['#4a7fd6', '#16a2a8', '#6bbf4a', '#f0b429', '#e0482f'];
const SPEED_UNITS = {
    'km/h': { perKnot: 1.852, limits: [30, 60, 90, 120] },
    mph: { perKnot: 1.150779, limits: [20, 40, 55, 75] },
};

const map = L.map('map', { zoomControl: true, attributionControl: true }).setView(DEFAULT_VIEW.center, DEFAULT_VIEW.zoom);
const tiles = L.tileLayer(TILE_SOURCE.url, { maxZoom: TILE_SOURCE.maxZoom, attribution: TILE_SOURCE.attribution }).addTo(map);

// One canvas for every route line and the car: a 10-hour trip stays a few long lines on one
// canvas, the car is drawn above them, and the tolerance lets a click land near the line rather
// than exactly on it.
const routeRenderer = L.canvas({ tolerance: 6 });
const carMarker = L.circleMarker(DEFAULT_VIEW.center, { radius: 8, color: '#ffffff', weight: 3, fillColor: '#16a2a8', fillOpacity: 1, renderer: routeRenderer });
let hasPosition = false;
let following = true;
// Everything a route draws (lines, start and end, event marks), removed together.
let routeLayer = null;
let legend = null;
// A route sent waits to be fitted into view until the map has a size worth fitting into: a page
// behind the recording list has none, and fitted there the route would open zoomed in on a few
// streets. Fitted once, the view is the user's (and follows the car).
let fitPending = false;
let routeSerial = 0;
let paintedSerial = 0;
let tripMarkerCount = 0;
let tripUnit = null;
// The drawn points as [lat, lng], and for each the index it had in the route the application
// sent: points without a position are left out, and a click must still name the sent point.
let routePoints = [];
let routeIndices = [];
let tileErrors = 0;

const coordinatesBox = document.getElementById('coordinates');
const noticeBox = document.getElementById('notice');
const recenterButton = document.getElementById('recenter');
recenterButton.title = text.recenter;
recenterButton.addEventListener('click', () => {
    following = true;
    recenterButton.hidden = true;
    if (hasPosition)
        map.panTo(carMarker.getLatLng());
});

tiles.on('tileerror', () => {
    tileErrors += 1;
    if (tileErrors >= TILE_ERRORS_BEFORE_OFFLINE && !document.body.classList.contains('offline')) {
        document.body.classList.add('offline');
        showNotice(text.offline);
    }
});
tiles.on('tileload', () => {
    tileErrors = 0;
});

// Dragging the map means the user wants to look elsewhere: stop following until asked again.
map.on('dragstart', () => {
    following = false;
    recenterButton.hidden = false;
});

// The notice stands right of the map's top-left controls (the zoom buttons), at whatever size
// they are drawn, so that it never hides one of them.
function placeNotice() {
    const controls = document.querySelector('.leaflet-top.leaflet-left');
    const right = controls ? controls.getBoundingClientRect().right : 0;
    noticeBox.style.left = `${Math.ceil(right) + 8}px`;
}

function showNotice(message) {
    noticeBox.textContent = message;
    noticeBox.hidden = !message;
    if (message)
        placeNotice();
}
map.on('resize', placeNotice);

function showCoordinates(lat, lng) {
    const ns = lat < 0 ? 'S' : 'N';
    const ew = lng < 0 ? 'W' : 'E';
    coordinatesBox.textContent = `${Math.abs(lat).toFixed(6)}° ${ns}  ${Math.abs(lng).toFixed(6)}° ${ew}`;
}

// A tooltip never reaches past the map's edges: Leaflet puts it beside its mark, and beside a mark
// near an edge it would be cut off.
const placeTooltipBesideMark = L.Tooltip.prototype._setPosition;
L.Tooltip.include({
    _setPosition(pos) {
        placeTooltipBesideMark.call(this, pos);
        keepInsideMap(this._container);
    },
});

const EDGE_MARGIN = 2;

function keepInsideMap(element) {
    const size = map.getSize();
    const layerTopLeft = L.DomUtil.getPosition(element);
    const topLeft = map.layerPointToContainerPoint(layerTopLeft);
    const shift = (start, extent, limit) =>
        Math.max(EDGE_MARGIN, Math.min(start, limit - extent - EDGE_MARGIN)) - start;
    const dx = shift(topLeft.x, element.offsetWidth, size.x);
    const dy = shift(topLeft.y, element.offsetHeight, size.y);
    if (dx !== 0 || dy !== 0)
        L.DomUtil.setPosition(element, layerTopLeft.add([dx, dy]));
}

// Without a route the car stays in the middle. Over a route fitted into view the car only keeps
// inside the part the legend and the notice leave free, so the whole route stays in sight.
function followCar(latlng) {
    if (routeLayer)
        map.panInside(latlng, { ...routePadding(), animate: false });
    else
        map.panTo(latlng, { animate: false });
}

function setLatLag(lngText, latText) {
    const lng = parseFloat(lngText);
    const lat = parseFloat(latText);
    if (!Number.isFinite(lat) || !Number.isFinite(lng) || Math.abs(lat) > 90 || Math.abs(lng) > 180)
        return;
    carMarker.setLatLng([lat, lng]);
    if (!hasPosition) {
        carMarker.addTo(map);
        hasPosition = true;
        followCar([lat, lng]);
    } else if (following) {
        followCar([lat, lng]);
    }
    showCoordinates(lat, lng);
    if (!document.body.classList.contains('offline'))
        showNotice('');
}

function clearRoute() {
    if (routeLayer)
        routeLayer.remove();
    if (legend)
        legend.remove();
    routeLayer = null;
    legend = null;
    fitPending = false;
    routePoints = [];
    routeIndices = [];
    tripMarkerCount = 0;
    tripUnit = null;
}

// Keeps the points with a usable position, each with the index it was sent under.
function takePoints(points) {
    const speeds = [];
    (Array.isArray(points) ? points : []).forEach((p, index) => {
        if (Array.isArray(p) && Number.isFinite(p[0]) && Number.isFinite(p[1]) && (p[0] !== 0 || p[1] !== 0)
            && Math.abs(p[1]) <= 90 && Math.abs(p[0]) <= 180) {
            routePoints.push([p[1], p[0]]);
            routeIndices.push(index);
            speeds.push(Number.isFinite(p[2]) ? p[2] : 0);
        }
    });
    return speeds;
}

// Tells the application once the route just drawn has reached the screen: the callback of the
// next frame runs after the frame that paints the route's canvas.
function reportPaint() {
    const serial = ++routeSerial;
    requestAnimationFrame(() => requestAnimationFrame(() => {
        paintedSerial = Math.max(paintedSerial, serial);
        if (bridge)
            bridge.routePainted(serial);
    }));
}

function endMark(latlng, colour, title) {
    const mark = L.circleMarker(latlng, { radius: 6, color: '#ffffff', weight: 2, fillColor: colour, fillOpacity: 1, renderer: routeRenderer });
    if (title)
        mark.bindTooltip(title);
    return mark;
}

// Room around the route for what stands over the map: the legend on the right and the notice at
// the top, each at most half the map, so that they hide no part of the route.
function routePadding() {
    const size = map.getSize();
    const legendWidth = legend ? legend.getContainer().offsetWidth + 16 : 0;
    const noticeBottom = noticeBox.hidden ? 0 : noticeBox.offsetTop + noticeBox.offsetHeight + 8;
    return {
        paddingTopLeft: [24, Math.min(Math.max(24, noticeBottom), size.y / 2)],
        paddingBottomRight: [Math.min(Math.max(24, legendWidth), size.x / 2), 24],
    };
}

// The smallest map a route is fitted into; below it the page is hidden or being laid out.
const SMALLEST_FITTED_SIZE = 64;

function fitRouteIfPending() {
    const size = map.getSize();
    if (!fitPending || size.x < SMALLEST_FITTED_SIZE || size.y < SMALLEST_FITTED_SIZE)
        return;
    fitPending = false;
    map.fitBounds(L.latLngBounds(routePoints), { ...routePadding(), maxZoom: 17, animate: false });
}

function finishRoute(layers) {
    // The view first: lines added afterwards are laid out once, at the zoom they are shown at.
    fitPending = true;
    fitRouteIfPending();
    routeLayer = L.featureGroup(layers).addTo(map);
    routeLayer.on('click', (event) => routeClicked(event.latlng));
    carMarker.bringToFront();
    foldLegendOverRoute();
    reportPaint();
}

// The page's size changes with the panel it is shown in (hidden behind the list, the window
// resized); Leaflet hears only of the window's own resizing.
new ResizeObserver(() => map.invalidateSize({ pan: false })).observe(map.getContainer());
map.on('resize', () => {
    fitRouteIfPending();
    foldLegendOverRoute();
});
map.on('moveend zoomend', foldLegendOverRoute);

// How many drawn points (of at most a few thousand looked at) lie under the element.
function routePointsUnder(element) {
    if (!element || routePoints.length === 0)
        return 0;
    const mapBox = map.getContainer().getBoundingClientRect();
    const box = element.getBoundingClientRect();
    const left = box.left - mapBox.left;
    const top = box.top - mapBox.top;
    const step = Math.max(1, Math.floor(routePoints.length / 4000));
    let under = 0;
    for (let i = 0; i < routePoints.length; i += step) {
        const p = map.latLngToContainerPoint(routePoints[i]);
        if (p.x >= left && p.x <= left + box.width && p.y >= top && p.y <= top + box.height)
            under += 1;
    }
    return under;
}

// The legend folds to its title while its bands would hide part of the route (the user zoomed in,
// the map was made smaller) and opens again, by itself or under the pointer, where it hides none.
function foldLegendOverRoute() {
    if (!legend)
        return;
    const box = legend.getContainer();
    box.classList.remove('zelvo-legend-folded');
    box.classList.toggle('zelvo-legend-folded', routePointsUnder(box) > 0);
}

function setRoute(points) {
    clearRoute();
    takePoints(points);
    if (routePoints.length === 0) {
        if (!hasPosition)
            showNotice(text.noGps);
        reportPaint();
        return;
    }
    const line = L.polyline(routePoints, { color: '#16a2a8', weight: 5, opacity: 0.85, renderer: routeRenderer });
    finishRoute([line, endMark(routePoints[0], '#2e9e44'), endMark(routePoints[routePoints.length - 1], '#c8352e')]);
}

function speedBand(knots, unit) {
    const value = knots * unit.perKnot;
    const band = unit.limits.findIndex((limit) => value < limit);
    return band < 0 ? unit.limits.length : band;
}

// One line per band, each made of the runs of consecutive segments in that band: however often
// the speed crosses a band's limit over ten hours, the map holds at most one line per colour.
// Each run shares its first point with the run before, so the route has no gaps.
function speedLines(speeds, unit) {
    const runs = SPEED_COLOURS.map(() => []);
    let start = 0;
    for (let i = 1; i < routePoints.length; ++i) {
        const band = speedBand(speeds[i - 1], unit);
        const nextBand = i + 1 < routePoints.length ? speedBand(speeds[i], unit) : -1;
        if (nextBand !== band) {
            runs[band].push(routePoints.slice(start, i + 1));
            start = i;
        }
    }
    return runs.map((bandRuns, band) => (bandRuns.length === 0 ? null
        : L.polyline(bandRuns, { color: SPEED_COLOURS[band], weight: 5, opacity: 0.9, renderer: routeRenderer })))
        .filter((line) => line);
}

function bandLabel(unit, band) {
    if (band === 0)
        return `< ${unit.limits[0]}`;
    if (band === unit.limits.length)
        return `≥ ${unit.limits[band - 1]}`;
    return `${unit.limits[band - 1]}–${unit.limits[band]}`;
}

function addLegend(unitName, unit) {
    legend = L.control({ position: 'bottomright' });
    legend.onAdd = () => {
        const box = L.DomUtil.create('div', 'zelvo-legend');
        const title = L.DomUtil.create('div', 'zelvo-legend-title', box);
        title.textContent = `${text.speed} (${unitName})`;
        SPEED_COLOURS.forEach((colour, band) => {
            const row = L.DomUtil.create('div', 'zelvo-legend-row', box);
            const swatch = L.DomUtil.create('span', 'zelvo-legend-swatch', row);
            swatch.style.background = colour;
            row.appendChild(document.createTextNode(bandLabel(unit, band)));
        });
        return box;
    };
    legend.addTo(map);
}

// An event recording and an impact peak look different at a glance; the tooltip says which,
// when and how strong. A click on a mark reaches the route's layer and plays from there.
function eventMark(marker) {
    if (!Array.isArray(marker))
        return null;
    const [sentIndex, kind, g, clock] = marker;
    const drawn = routeIndices.indexOf(sentIndex);
    if (drawn < 0)
        return null;
    const isEvent = kind === 'event';
    const icon = L.divIcon({ className: `zelvo-mark ${isEvent ? 'zelvo-mark-event' : 'zelvo-mark-impact'}`, iconSize: [16, 16] });
    const strength = Number.isFinite(g) && g > 0 ? ` ${g.toFixed(2)} g` : '';
    const when = typeof clock === 'string' && clock ? `${clock} · ` : '';
    const mark = L.marker(routePoints[drawn], { icon, keyboard: false });
    mark.bindTooltip(`${when}${isEvent ? text.eventRecording : text.impact}${strength}`);
    return mark;
}

function setTripRoute(trip) {
    clearRoute();
    const speeds = takePoints(trip && trip.points);
    if (routePoints.length === 0) {
        if (!hasPosition)
            showNotice(text.noGps);
        reportPaint();
        return;
    }
    const unitName = trip.unit === 'mph' ? 'mph' : 'km/h';
    const unit = SPEED_UNITS[unitName];
    const lines = routePoints.length > 1 ? speedLines(speeds, unit)
                                         : [L.polyline(routePoints, { color: SPEED_COLOURS[speedBand(speeds[0], unit)], renderer: routeRenderer })];
    const last = routePoints.length - 1;
    const marks = (Array.isArray(trip.markers) ? trip.markers : []).map(eventMark).filter((mark) => mark);
    tripMarkerCount = marks.length;
    tripUnit = unitName;
    addLegend(unitName, unit);
    finishRoute([...lines, endMark(routePoints[0], '#2e9e44', text.start), endMark(routePoints[last], '#c8352e', text.end), ...marks]);
}

function nearestRouteIndex(latlng) {
    let best = 0;
    let bestDistance = Infinity;
    routePoints.forEach((p, drawn) => {
        const distance = map.distance(latlng, p);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = drawn;
        }
    });
    return routeIndices[best];
}

let bridge = null;
function routeClicked(latlng) {
    if (bridge && routePoints.length > 0)
        bridge.routeClicked(nearestRouteIndex(latlng));
}

// A right click asks the library for every drive past that place.
map.on('contextmenu', (event) => {
    if (bridge)
        bridge.placeChosen(event.latlng.lat, L.Util.wrapNum(event.latlng.lng, [-180, 180], true));
});

function ZLVDebug(message) {
    console.info('ZLVDebug: ' + message);
    if (String(message).indexOf('Count=Zero') >= 0 && !hasPosition)
        showNotice(text.noGps);
}

// What tests and the application can read back.
window.zelvoMap = {
    markerPosition: () => (hasPosition ? [carMarker.getLatLng().lat, carMarker.getLatLng().lng] : null),
    routeLength: () => routePoints.length,
    // How many routes (of a recording or a trip) have been drawn, and how many of them painted.
    routesDrawn: () => routeSerial,
    routesPainted: () => paintedSerial,
    tripMarkerCount: () => tripMarkerCount,
    tripUnit: () => tripUnit,
    legendText: () => (legend ? legend.getContainer().textContent : ''),
    legendFolded: () => (legend ? legend.getContainer().classList.contains('zelvo-legend-folded') : false),
    // Drawn points under the legend as it stands (folded or open), and under its open bands.
    legendCover: () => {
        if (!legend)
            return [0, 0];
        const box = legend.getContainer();
        const folded = box.classList.contains('zelvo-legend-folded');
        const asShown = routePointsUnder(box);
        box.classList.remove('zelvo-legend-folded');
        const open = routePointsUnder(box);
        box.classList.toggle('zelvo-legend-folded', folded);
        return [asShown, open];
    },
    zoom: () => map.getZoom(),
    // Whether every drawn point lies inside the map's view.
    routeInView: () => routePoints.length > 0 && routePoints.every((p) => {
        const point = map.latLngToContainerPoint(p);
        const size = map.getSize();
        return point.x >= 0 && point.y >= 0 && point.x <= size.x && point.y <= size.y;
    }),
    lineCount: () => (routeLayer ? routeLayer.getLayers().filter((layer) => layer instanceof L.Polyline).length : 0),
    // A click on the route at a drawn point, as the user's click would land there.
    clickRoute: (drawn) => routeClicked(L.latLng(routePoints[drawn])),
    isFollowing: () => following,
    isOffline: () => document.body.classList.contains('offline'),
};

if (typeof QWebChannel !== 'undefined' && typeof qt !== 'undefined' && qt.webChannelTransport) {
    new QWebChannel(qt.webChannelTransport, (channel) => {
        bridge = channel.objects.zelvoMapBridge || null;
    });
}
